#include "MessageBox.h"

#include <QCoreApplication>
#include <QMessageBox>

using namespace Qt::Literals::StringLiterals;

namespace Shell {

namespace {

BoxHandler& handler()
{
    static BoxHandler instance;
    return instance;
}

BoxReply realBox(const BoxRequest& request)
{
    QMessageBox box(request.parent);
    box.setWindowTitle(request.title.isEmpty() ? QCoreApplication::applicationName() : request.title);
    box.setText(request.text);
    switch (request.icon) {
    case BoxIcon::None:
        break;
    case BoxIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case BoxIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case BoxIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    }
    switch (request.buttons) {
    case BoxButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case BoxButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    case BoxButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes:
        return BoxReply::Yes;
    case QMessageBox::No:
        return BoxReply::No;
    case QMessageBox::Cancel:
        return BoxReply::Cancel;
    default:
        // A box closed from its title bar answers like its escape button.
        if (request.buttons == BoxButtons::YesNo && box.clickedButton() == nullptr)
            return BoxReply::No;
        return BoxReply::Ok;
    }
}

} // namespace

BoxReply messageBox(QWidget* parent, const QString& text, const QString& title, BoxButtons buttons, BoxIcon icon)
{
    const BoxRequest request{parent, text, title, buttons, icon};
    if (handler())
        return handler()(request);
    return realBox(request);
}

void setBoxHandler(BoxHandler newHandler)
{
    handler() = std::move(newHandler);
}

} // namespace Shell
