/*
 * Shared helpers for the shell window tests: a message-box recorder, a temporary app folder filled
 * from the source data, and a stand-alone set of the look's labels and actions. A reader then
 * takes the colours those labels show. LookWidgets hands its widgets to the appearance code
 * through view() and actions(), and shownColors checks the resulting colours group by group. The
 * Core::toString overload lets QCOMPARE print an Rgb as red,green,blue when a comparison fails.
 */
#pragma once

#include "shell/Appearance.h"
#include "shell/MessageBox.h"

#include "core/ConversationState.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QList>
#include <QTemporaryDir>
#include <QWidget>

#include <array>
#include <deque>
#include <memory>

/// Lets windows that closed with WA_DeleteOnClose go.
inline void settleDeletes()
{
    // Runs the deferred deletes already queued by deleteLater, for every receiver, because a null
    // receiver means all objects.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

/// Records every message box of the shell and answers from a script (Yes, or OK, when it runs out).
class BoxRecorder
{
public:
    // The handler is installed in the constructor and cleared in the destructor, tying the hook to
    // this object's life. Copying is deleted because the lambda captures this.
    BoxRecorder()
    {
        Shell::setBoxHandler([this](const Shell::BoxRequest& request) {
            boxes << request;
            // Scripted answers are taken from the front. Once the deque is empty, a YesNo box gets
            // Yes and any other box gets Ok.
            if (!answers.empty()) {
                const Shell::BoxReply reply = answers.front();
                answers.pop_front();
                return reply;
            }
            return request.buttons == Shell::BoxButtons::YesNo ? Shell::BoxReply::Yes : Shell::BoxReply::Ok;
        });
    }
    ~BoxRecorder() { Shell::setBoxHandler({}); }
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;

    QStringList texts() const
    {
        QStringList out;
        for (const Shell::BoxRequest& box : boxes)
            out << box.text;
        return out;
    }

    QList<Shell::BoxRequest> boxes;
    std::deque<Shell::BoxReply> answers;
};

/// An app folder with the shipped pictures and skins, copied from the sources.
class AppFolder
{
public:
    AppFolder()
    {
        // Every file in pictures and skins is copied from the source data folder, while databaze
        // and inteligence are created empty.
        const QDir source(QStringLiteral(DRMLIK_SOURCE_DATA));
        for (const QString& folder : {QStringLiteral("pictures"), QStringLiteral("skins")}) {
            QDir(m_dir.path()).mkpath(folder);
            const QDir from(source.filePath(folder));
            for (const QString& name : from.entryList(QDir::Files))
                QFile::copy(from.filePath(name), QDir(m_dir.path()).filePath(folder + u'/' + name));
        }
        QDir(m_dir.path()).mkpath(QStringLiteral("databaze"));
        QDir(m_dir.path()).mkpath(QStringLiteral("inteligence"));
    }
    QString path() const { return m_dir.path(); }
    QString file(const QString& relative) const { return QDir(m_dir.path()).filePath(relative); }

private:
    // The temporary folder and everything copied into it are removed when this object is
    // destroyed.
    QTemporaryDir m_dir;
};

/// The main window's look-related controls without the main window.
struct LookWidgets
{
    LookWidgets()
    {
        window.setFixedSize(794, 241);
        for (std::size_t i = 0; i < history.size(); ++i)
            history[i] = new QLabel(&window);
        answer = new QLabel(&window);
        userName = new QLabel(&window);
        mood = new QLabel(&window);
        version = new QLabel(&window);
        panel = new QWidget(&window);
        panel->hide();
        // All seven actions are made checkable so the appearance code's check marks can be read
        // back.
        for (QAction* action : {&normal, &noon, &evening, &night, &skin, &transparency, &animations})
            action->setCheckable(true);
    }

    Shell::AppearanceView view()
    {
        Shell::AppearanceView v;
        v.background = &window;
        for (std::size_t i = 0; i < history.size(); ++i)
            v.history[i] = history[i];
        v.answer = answer;
        v.userName = userName;
        v.mood = mood;
        v.version = version;
        v.panel = panel;
        return v;
    }
    Shell::AppearanceActions actions()
    {
        return {&normal, &noon, &evening, &night, &skin, &transparency, &animations};
    }
    /// Which of the five background items carry a check mark, as "10000".
    QString backgroundChecks() const
    {
        // The order is normal, noon, evening, night, skin, so "00010" means only night is checked.
        QString marks;
        for (const QAction* a : {&normal, &noon, &evening, &night, &skin})
            marks += a->isChecked() ? u'1' : u'0';
        return marks;
    }

    QWidget window;
    std::array<QLabel*, 9> history{};
    QLabel* answer = nullptr;
    QLabel* userName = nullptr;
    QLabel* mood = nullptr;
    QLabel* version = nullptr;
    QWidget* panel = nullptr;
    QAction normal, noon, evening, night, skin, transparency, animations;
};

/// The colours a look shows: group B (answers), group A (user lines) and the status labels.
struct ShownColors
{
    Core::Rgb answers;
    Core::Rgb userLines;
    Core::Rgb status;
    bool consistent = true; // every label of a group has the same colour
};

// The answer colour comes from the answer label, the user-line colour from history row 0, and the
// status colour from the user name. Rows 1, 3, 5 and 7 must then match row 0, rows 2, 4, 6 and 8
// must match the answer label, and mood and version must match the status.
inline ShownColors shownColors(const LookWidgets& w)
{
    using Shell::labelColor;
    ShownColors c{labelColor(w.answer), labelColor(w.history[0]), labelColor(w.userName)};
    for (int i = 1; i < 9; ++i) {
        const Core::Rgb expected = i % 2 == 0 ? c.answers : c.userLines;
        c.consistent = c.consistent && labelColor(w.history[i]) == expected;
    }
    c.consistent = c.consistent && labelColor(w.mood) == c.status && labelColor(w.version) == c.status;
    return c;
}

namespace Core {
inline char* toString(const Rgb& c)
{
    const QByteArray text = QByteArray::number(c.red) + ',' + QByteArray::number(c.green) + ',' + QByteArray::number(c.blue);
    // Returns a qstrdup copy, which QTest frees with delete[] after printing it.
    return qstrdup(text.constData());
}
} // namespace Core
