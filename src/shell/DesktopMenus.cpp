// The menu items that open the program's other windows or change the look.
#include "Appearance.h"
#include "AuxiliaryWindows.h"
#include "DesktopApp.h"
#include "MainWindow.h"
#include "TeachingPanel.h"
#include "RegistrationWindow.h"

#include <QAction>

namespace Shell {

void DesktopApp::connectOtherWindows(MainWindow& window)
{
    const MenuActions& a = window.actions();
    Appearance* look = m_appearance;
    window.connectItem(a.originalLook, [look] { look->chooseBackground(1); });
    window.connectItem(a.cloudsNoon, [look] { look->chooseBackground(2); });
    window.connectItem(a.cloudsEvening, [look] { look->chooseBackground(3); });
    window.connectItem(a.cloudsNight, [look] { look->chooseBackground(4); });
    window.connectItem(a.chooseSkin, [look] { look->openSkinPicker(); });
    window.connectItem(a.transparency, [look] { look->toggleTransparency(); });
    window.connectItem(a.animations, [look] { look->toggleAnimations(); });
    window.connectItem(a.fontShade, [look] { look->toggleFontColor(); });
    // Settings, program list, help, tutorial, credits, about and the teaching console.
    new AuxiliaryWindows(window, m_session, m_services, *look);
}

} // namespace Shell
