#pragma once

#include <QString>

#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

namespace Shell {

enum class BoxButtons { Ok, YesNo, OkCancel };
enum class BoxIcon { None, Information, Question, Warning };
enum class BoxReply { Ok, Yes, No, Cancel };

struct BoxRequest
{
    QWidget* parent = nullptr;
    QString text;
    QString title; // empty: the program's own title
    BoxButtons buttons = BoxButtons::Ok;
    BoxIcon icon = BoxIcon::None;
};

using BoxHandler = std::function<BoxReply(const BoxRequest&)>;

/// A modal message box of the program; every window asks through here.
BoxReply messageBox(QWidget* parent, const QString& text, const QString& title = {},
                    BoxButtons buttons = BoxButtons::Ok, BoxIcon icon = BoxIcon::None);

/// The real box for a request, ready to run: Czech buttons, wide enough for its title, centred
/// over the main window (or the screen) when shown.
std::unique_ptr<QMessageBox> buildBox(const BoxRequest& request);

/// Replaces the real boxes, so tests can answer them; an empty handler brings the real ones back.
void setBoxHandler(BoxHandler handler);

} // namespace Shell
