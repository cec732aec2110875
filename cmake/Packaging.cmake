# The Debian package, made by `scripts/package` (CPack's DEB generator); the install rules of the
# programs and data decide its content.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME drmlik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${DRMLIK_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${DRMLIK_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${DRMLIK_HOMEPAGE})
# Libraries come from dpkg-shlibdeps; Qt's window-system plugins are no linked library.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-user-dirs, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "chat companion that speaks Czech")
# The summary is the synopsis; CPack indents these lines and marks the empty one.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Type a sentence in Czech and press Enter: the bot, with a name, a nature
and a mood of its own, answers in its own way. It tells the time and the
weather, knows whose name day it is, tells jokes, knows about mountains,
states and famous people and remembers what it is taught.

The package holds the desktop program drmlik, the same bot in a terminal
(drmlik-chat) and the tool for its record files (drmlik-dbf).")
# CPack packs what is built; building everything first is the build's job, not the packer's.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(CPack)
