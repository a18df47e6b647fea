# Where `cmake --install` puts the programs, their manual pages, the completions of
# quorvel-cli for bash, zsh and fish, and the desktop entry, icon, AppStream metadata and
# the KDE file manager's "Rename with Quorvel" action that fit the window into the desktop,
# and the copyright and changelog under share/doc/quorvel; `cpack -G DEB` packs the same
# files. The media readers' module is installed beside its build rules (media/), under the
# library folder, where the programs look for it.
include(GNUInstallDirs)

# Manual pages and the changelog are installed compressed, as `gzip -9n` makes them: at the
# highest level and without a name or time stamp, so that the same sources give the same
# package.
function(quorvel_install_gzipped source destination)
    get_filename_component(name ${source} NAME)
    set(gzipped ${CMAKE_BINARY_DIR}/gzipped/${name}.gz)
    add_custom_command(OUTPUT ${gzipped}
                       COMMAND sh -c "gzip -9n -c \"$1\" >\"$2\"" sh
                               ${PROJECT_SOURCE_DIR}/${source} ${gzipped}
                       DEPENDS ${PROJECT_SOURCE_DIR}/${source}
                       COMMENT "Compressing ${source}"
                       VERBATIM)
    string(MAKE_C_IDENTIFIER ${name} target)
    add_custom_target(gzip_${target} ALL DEPENDS ${gzipped})
    install(FILES ${gzipped} DESTINATION ${destination})
endfunction()

# The package's version is the changelog's newest entry: the two are kept equal.
file(STRINGS data/debian/changelog changelogHead LIMIT_COUNT 1)
if(NOT changelogHead MATCHES "^quorvel \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "data/debian/changelog starts with \"${changelogHead}\", "
                        "not with an entry for version ${PROJECT_VERSION}")
endif()

set(QUORVEL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/quorvel)
install(FILES data/debian/copyright DESTINATION ${QUORVEL_DOCDIR})
quorvel_install_gzipped(data/debian/changelog ${QUORVEL_DOCDIR})

install(TARGETS quorvel-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
quorvel_install_gzipped(data/man/quorvel-cli.1 ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES data/completions/quorvel-cli.bash RENAME quorvel-cli
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES data/completions/_quorvel-cli
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
install(FILES data/completions/quorvel-cli.fish
        DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)
if(QUORVEL_BUILD_APP)
    install(TARGETS quorvel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES app/quorvel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    quorvel_install_gzipped(data/man/quorvel.1 ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES data/metainfo/org.example.quorvel.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    install(FILES data/kio/quorvel-rename.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/kio/servicemenus)
    install(FILES app/icons/quorvel.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    install(FILES app/icons/quorvel-48.png RENAME quorvel.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps)
endif()

set(CPACK_PACKAGE_NAME quorvel)
set(CPACK_PACKAGE_VENDOR "Quorvel developers")
set(CPACK_PACKAGE_CONTACT "Quorvel developers <quorvel@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bulk file renamer with a live preview")
# Debian shows the description in lines of at most 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "Quorvel renames many files and sub-folders of one folder at once, by rules\n\
(name and extension transforms, running numbers, clean-ups), showing every\n\
new name before it renames anything. quorvel-cli applies the same rules\n\
from a script.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://quorvel.example.org")
# The shared libraries the programs link (Qt 6, RE2, the C++ runtime) are found by
# dpkg-shlibdeps; Qt finds the display server through its platform plugins, which no
# program links, so they are named here, and so is sensible-utils, whose sensible-editor
# quorvel-cli --edit runs where neither VISUAL nor EDITOR names an editor.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, sensible-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Open and Go To hand entries to the desktop through xdg-open. The window's own translations
# are built into it; Qt's, for the captions of the standard buttons, come with Qt's package.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-translations-l10n")
include(CPack)
