#include "MessageBox.h"

#include "Placement.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QSpacerItem>
#include <QStyle>

using namespace Qt::Literals::StringLiterals;

namespace Shell {

namespace {

BoxHandler& handler()
{
    static BoxHandler instance;
    return instance;
}

/// Centred once its size is known, which for a message box is only in its own show event.
class CentredBox final : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        centreWindow(this);
    }
};

void nameButton(QMessageBox& box, QMessageBox::StandardButton which, const QString& text)
{
    if (QAbstractButton* button = box.button(which)) {
        button->setText(text);
        button->setAccessibleName(text);
    }
}

/// The window manager draws the title in the frame, beside its own buttons; the box is made wide
/// enough for both, since a box sizes itself by its text only.
void fitTitle(QMessageBox& box)
{
    const QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    QFont bold = titleFont;
    bold.setBold(true);
    const int titleWidth = QFontMetrics(bold).horizontalAdvance(box.windowTitle());
    const int frameButtons = 3 * box.style()->pixelMetric(QStyle::PM_TitleBarHeight) + 40;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(titleWidth + frameButtons, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace

std::unique_ptr<QMessageBox> buildBox(const BoxRequest& request)
{
    auto box = std::make_unique<CentredBox>(request.parent);
    box->setWindowTitle(request.title.isEmpty() ? QCoreApplication::applicationName() : request.title);
    box->setText(request.text);
    box->setAccessibleName(box->windowTitle());
    box->setAccessibleDescription(request.text);
    switch (request.icon) {
    case BoxIcon::None:
        break;
    case BoxIcon::Information:
        box->setIcon(QMessageBox::Information);
        break;
    case BoxIcon::Question:
        box->setIcon(QMessageBox::Question);
        break;
    case BoxIcon::Warning:
        box->setIcon(QMessageBox::Warning);
        break;
    }
    switch (request.buttons) {
    case BoxButtons::Ok:
        box->setStandardButtons(QMessageBox::Ok);
        break;
    case BoxButtons::YesNo:
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->setDefaultButton(QMessageBox::Yes);
        break;
    case BoxButtons::OkCancel:
        box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box->setDefaultButton(QMessageBox::Ok);
        break;
    }
    // Named here, so the boxes speak Czech whatever translations the system has.
    nameButton(*box, QMessageBox::Ok, u"OK"_s);
    nameButton(*box, QMessageBox::Yes, u"Ano"_s);
    nameButton(*box, QMessageBox::No, u"Ne"_s);
    nameButton(*box, QMessageBox::Cancel, u"Zrušit"_s);
    fitTitle(*box);
    return box;
}

namespace {

BoxReply realBox(const BoxRequest& request)
{
    const std::unique_ptr<QMessageBox> box = buildBox(request);
    const int result = box->exec();
    switch (result) {
    case QMessageBox::Yes:
        return BoxReply::Yes;
    case QMessageBox::No:
        return BoxReply::No;
    case QMessageBox::Cancel:
        return BoxReply::Cancel;
    default:
        // A box closed from its title bar answers like its escape button.
        if (request.buttons == BoxButtons::YesNo && box->clickedButton() == nullptr)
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
