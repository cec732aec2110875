# The Debian packages, made by `scripts/package` (CPack's DEB generator) from one build: the
# terminal program with the data and the record tool (QtCore only), and the desktop program
# beside it. The install rules of the programs and data put each file into one of the two.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME drmlik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${DRMLIK_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL chat desktop)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${DRMLIK_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${DRMLIK_HOMEPAGE})
# Libraries come from dpkg-shlibdeps alone.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Each package's first description line is its own synopsis.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_NAME} built using CMake")
set(drmlik_about "Type a sentence in Czech and press Enter: the bot, with a name, a nature
and a mood of its own, answers in its own way. It tells the time and the
weather, knows whose name day it is, tells jokes, knows about mountains,
states and famous people and remembers what it is taught.")

set(CPACK_DEBIAN_CHAT_PACKAGE_NAME drmlik-chat)
set(CPACK_DEBIAN_CHAT_DESCRIPTION "chat companion that speaks Czech, in a terminal
${drmlik_about}

This package holds the bot in a terminal (drmlik-chat), the data it
knows and the tool for its record files (drmlik-dbf).")

set(CPACK_DEBIAN_DESKTOP_PACKAGE_NAME drmlik)
# The desktop shows Qt's own dialogs in Czech (qtbase_cs) and can read its answers aloud.
set(CPACK_DEBIAN_DESKTOP_PACKAGE_DEPENDS "drmlik-chat (= ${PROJECT_VERSION}), qt6-translations-l10n")
set(CPACK_DEBIAN_DESKTOP_PACKAGE_RECOMMENDS "speech-dispatcher-espeak-ng, xdg-user-dirs, xdg-utils")
set(CPACK_DEBIAN_DESKTOP_DESCRIPTION "chat companion that speaks Czech, desktop program
${drmlik_about}

This package holds the desktop program drmlik, with its pictures, skins
and menu entry.")
# CPack packs what is built; building everything first is the build's job, not the packer's.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(CPack)
