#pragma once

#include "FakeFrontend.h"
#include "FakePlatform.h"

#include "core/Services.h"
#include "core/SettingsStore.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <type_traits>

/// The services a test starts from: a recording front end and platform, the clock fixed at
/// 12.12.2026 10:00, random draws from seed 1 (or a scripted source), settings in memory.
template <typename RandomT = Core::Random, typename FrontendT = FakeFrontend>
struct FakeServices
{
    FrontendT frontend;
    FakePlatform platform;
    Core::FixedClock clock{QDateTime(QDate(2026, 12, 12), QTime(10, 0, 0))};
    RandomT random = makeRandom();
    Core::MemorySettingsStore settings;
    Core::Services services{frontend, platform, clock, random, settings};

private:
    static RandomT makeRandom()
    {
        if constexpr (std::is_default_constructible_v<RandomT>)
            return RandomT();
        else
            return RandomT(1);
    }
};
