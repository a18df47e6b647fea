# Where `cmake --install` puts the programs, and the desktop entry and icon that make the
# window appear in the application menu; `cpack -G DEB` packs the same files.
include(GNUInstallDirs)

install(TARGETS quorvel-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(QUORVEL_BUILD_APP)
    install(TARGETS quorvel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES app/quorvel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES app/icons/quorvel.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    install(FILES app/icons/quorvel-48.png RENAME quorvel.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps)
endif()

set(CPACK_PACKAGE_NAME quorvel)
set(CPACK_PACKAGE_VENDOR "Quorvel developers")
set(CPACK_PACKAGE_CONTACT "Quorvel developers <quorvel@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bulk file renamer with a live preview")
set(CPACK_PACKAGE_DESCRIPTION
    "Quorvel renames many files and sub-folders of one folder at once, by rules (name and\n\
extension transforms, running numbers, clean-ups), showing every new name before it\n\
renames anything. quorvel-cli applies the same rules from a script.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://quorvel.example.org")
# The shared libraries the programs link (Qt 6, RE2, the C++ runtime) are found by
# dpkg-shlibdeps; Qt finds the display server through its platform plugins, which no
# program links, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# Open and Go To hand entries to the desktop through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
