# Installing and the Debian package: the program, its two modules (Modbus, printing) and its launcher with their manual pages, the
# icon, the menu entry, the exercise files' type, the AppStream metadata and the six teaching texts, which the launcher copies into each
# user's working folder. `cpack -G DEB` in the build folder makes the package.
include(GNUInstallDirs)

install(TARGETS portail RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS portail_modbus portail_print LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/portail)
install(PROGRAMS packaging/portail-lanceur DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES assets/icon/portail.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
install(FILES packaging/portail.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The exercise files' type; the system's shared-mime-info picks it up from this folder.
install(FILES packaging/portail-exercice.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
    RENAME portail.xml)
install(FILES packaging/portail.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
    RENAME org.portail_coulissant.Portail.metainfo.xml)
install(FILES texts/maquette.txt texts/consigne1.txt texts/consigne2.txt texts/pilote1.txt texts/cdc1.txt
    texts/cdc2.txt DESTINATION ${CMAKE_INSTALL_DATADIR}/portail)

# Debian keeps a package's changelog and manual pages compressed, without a time stamp.
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/packaging)
set(PORTAIL_COMPRESSED)
foreach(document IN ITEMS changelog portail.1 portail-lanceur.1)
    set(compressed ${CMAKE_CURRENT_BINARY_DIR}/packaging/${document}.gz)
    add_custom_command(OUTPUT ${compressed}
        COMMAND gzip -9nc ${CMAKE_CURRENT_SOURCE_DIR}/packaging/${document} > ${compressed}
        DEPENDS packaging/${document})
    list(APPEND PORTAIL_COMPRESSED ${compressed})
endforeach()
add_custom_target(portail_documents ALL DEPENDS ${PORTAIL_COMPRESSED})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz packaging/copyright
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/portail)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/portail.1.gz
    ${CMAKE_CURRENT_BINARY_DIR}/packaging/portail-lanceur.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME portail)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Professeur de technologie <technologie@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "étude d'un portail coulissant automatique (technologie)")
set(CPACK_PACKAGE_DESCRIPTION "Un logiciel de technologie pour le collège : l'élève lit le GRAFCET de la
commande d'un portail coulissant automatique et le fait évoluer, pilote une
maquette animée de l'installation, observe les dix variables d'entrée et de
sortie, et classe les éléments du GRAFCET dans les quatre types
d'informations de la chaîne d'informations.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window system's plug-in, the face the layout is measured with and Qt's French texts are
# loaded at run time.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation, qt6-translations-l10n")
include(CPack)
