# What the Debian package installs, and the package itself (cpack -G DEB in the build folder;
# scripts/package does it). Installed under /usr: the programs in bin, the help pages in
# share/tamsel/help (where an installed program reads them), the desktop entry, its AppStream
# metadata, the icon in the hicolor theme, the manual pages and the bash completion of tamsel-cli.

include(GNUInstallDirs)

set(TAMSEL_APP_ID org.tamsel.Tamsel)
set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(generated ${PROJECT_BINARY_DIR}/packaging)

install(TARGETS tamsel tamsel-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/help/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tamsel/help)
install(FILES ${packaging}/${TAMSEL_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${packaging}/${TAMSEL_APP_ID}.metainfo.xml
               ${generated}/${TAMSEL_APP_ID}.metainfo.xml @ONLY)
install(FILES ${generated}/${TAMSEL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${packaging}/${TAMSEL_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${packaging}/tamsel-cli.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME tamsel-cli)

# The PNG icons are drawn by the program's own icon code, at the sizes desktops use.
set(iconSizes 16 24 32 48 64 128 256)
set(iconFiles)
foreach(size IN LISTS iconSizes)
    list(APPEND iconFiles ${generated}/icons/${size}x${size}/apps/${TAMSEL_APP_ID}.png)
    install(FILES ${generated}/icons/${size}x${size}/apps/${TAMSEL_APP_ID}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_command(OUTPUT ${iconFiles}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:tamsel_icons> ${generated}/icons ${TAMSEL_APP_ID} ${iconSizes}
    DEPENDS tamsel_icons
    COMMENT "Drawing the program's icons")

# Manual pages and the package's changelog, compressed as Debian wants them (no time stamp).
set(compressed)
foreach(page tamsel.1 tamsel-cli.1)
    configure_file(${PROJECT_SOURCE_DIR}/docs/man/${page} ${generated}/man/${page} @ONLY)
    add_custom_command(OUTPUT ${generated}/man/${page}.gz
        COMMAND gzip -9nf -k ${generated}/man/${page}
        DEPENDS ${generated}/man/${page})
    list(APPEND compressed ${generated}/man/${page}.gz)
    install(FILES ${generated}/man/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
configure_file(${packaging}/changelog ${generated}/doc/changelog @ONLY)
add_custom_command(OUTPUT ${generated}/doc/changelog.gz
    COMMAND gzip -9nf -k ${generated}/doc/changelog
    DEPENDS ${generated}/doc/changelog)
list(APPEND compressed ${generated}/doc/changelog.gz)
install(FILES ${generated}/doc/changelog.gz ${packaging}/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tamsel)
add_custom_target(tamsel_package_files ALL DEPENDS ${iconFiles} ${compressed})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tamsel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tamsel Professional")
set(CPACK_PACKAGE_CONTACT "Tamsel Professional developers <developers@tamsel.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "accounting for a small business")
set(CPACK_PACKAGE_DESCRIPTION
    "Tamsel Professional keeps one company's books: a general ledger with twelve
periods, budgets, financial statements and the year end; payables with
invoices, cheques and cheque printing; receivables with invoices, payments,
statements and aging; time billing with jobs, tasks and time sheets. Every
document is posted in a batch into journal vouchers and into the ledger.
Several workstations may share one data directory. tamsel-cli runs the same
postings, reports and maintenance without windows.")
include(CPack)
