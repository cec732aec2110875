#pragma once

#include "core/Turn.h"

#include <QDate>

namespace Personality {

/// Easter Sunday of a year of the Gregorian calendar.
QDate easterSunday(int year);

/// What the name-day question answers on a public holiday: `text` alone, or with `withNameDay`
/// followed by " a svátek slaví " and the day's names from the name-day file. Empty on other days.
struct HolidayAnswer
{
    QString text;
    bool withNameDay = false;
};
HolidayAnswer holidayOn(const QDate& date);

/// Name-day, holiday and birthday questions; Settled when answered.
Core::Outcome answerCalendar(Core::Turn& turn);

} // namespace Personality
