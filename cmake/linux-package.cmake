# Installing the program on Linux, and its Debian package (`make package`, built by CPack from
# these rules): the program, its menu entry, icons, project-file type, AppStream description,
# copyright and README.
include(GNUInstallDirs)

set(TARUMESA_APP_ID id.tarumesa.ciptakarya)
set(LINUX_PACKAGING ${CMAKE_SOURCE_DIR}/packaging/linux)

# The release date is the build's date (SOURCE_DATE_EPOCH when set, for a repeatable build).
string(TIMESTAMP RELEASE_DATE "%Y-%m-%d" UTC)
configure_file(${LINUX_PACKAGING}/${TARUMESA_APP_ID}.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/packaging/${TARUMESA_APP_ID}.metainfo.xml @ONLY)

install(TARGETS tarumesa RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${LINUX_PACKAGING}/${TARUMESA_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${LINUX_PACKAGING}/${TARUMESA_APP_ID}.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${TARUMESA_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The sizes the icon drawing makes (src/platform/icons/draw-icons.js).
foreach(size 32 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/ui/icons/tarumesa-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${TARUMESA_APP_ID}.png)
endforeach()
install(FILES ${LINUX_PACKAGING}/copyright ${CMAKE_SOURCE_DIR}/README.md
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarumesa)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Tarumesa)
set(CPACK_PACKAGE_CONTACT "Tarumesa <dukungan@tarumesa.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Tarumesa Cipta Karya - aplikasi desktop RAB AHSP")
set(CPACK_PACKAGE_DESCRIPTION
  "Menyusun RAB dari analisa AHSP dan harga dasar, jadwal, pengendalian dan dokumen proyek.\nSatu proyek disimpan dalam satu file .tarumesa.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links against, with the versions of the system it is built on
# (dpkg-shlibdeps); the menu, icon and file-type caches are refreshed by those packages' triggers.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "shared-mime-info, hicolor-icon-theme, desktop-file-utils")
include(CPack)
