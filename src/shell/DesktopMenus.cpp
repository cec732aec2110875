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
    window.connectItem(a.laNormal, [look] { look->chooseBackground(1); });
    window.connectItem(a.clnoon, [look] { look->chooseBackground(2); });
    window.connectItem(a.clevening, [look] { look->chooseBackground(3); });
    window.connectItem(a.clnight, [look] { look->chooseBackground(4); });
    window.connectItem(a.chooseskin, [look] { look->openSkinPicker(); });
    window.connectItem(a.transp, [look] { look->toggleTransparency(); });
    window.connectItem(a.Animations, [look] { look->toggleAnimations(); });
    window.connectItem(a.FontColor, [look] { look->toggleFontColor(); });
    // Settings, program list, help, tutorial, credits, about and the teaching console.
    new AuxiliaryWindows(window, m_session, m_services, *look);
}

} // namespace Shell
