# The installed tree, relocatable as a whole:
#   <prefix>/bin/banked and the level tools      (run path $ORIGIN/../lib)
#   <prefix>/lib/libpool_1_0.so                  (opened by name through that run path)
#   <prefix>/share/banked/                       (the resources, generated/ the drawn art and sounds)
#   <prefix>/share/applications, icons, metainfo (the desktop's entries)
# and a Debian package of the same tree, made by CPack.
include(GNUInstallDirs)

set(banked_installed_programs banked levelcheck levelsolve levelgen levelsheet netprobe)
foreach(program IN LISTS banked_installed_programs)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()
if(TARGET pool_1_0)
  install(TARGETS pool_1_0 LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} NAMELINK_SKIP)
endif()

set(banked_share "${CMAKE_INSTALL_DATADIR}/banked")
install(DIRECTORY "${BANKED_RESOURCES_DIR}/" DESTINATION "${banked_share}")
if(BANKED_GAME)
  # The art and sounds drawn at build time; the stamps only tell the build they are current.
  install(DIRECTORY "${BANKED_GENERATED_DIR}/" DESTINATION "${banked_share}/generated"
          PATTERN ".*.stamp" EXCLUDE)
  set(desktop "${CMAKE_SOURCE_DIR}/app/desktop")
  install(FILES "${desktop}/io.github.banked.Banked.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
  install(FILES "${desktop}/io.github.banked.Banked.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
  install(FILES "${BANKED_GENERATED_DIR}/app_icon.png" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps"
          RENAME io.github.banked.Banked.png)
endif()
install(FILES "${CMAKE_SOURCE_DIR}/LICENSE" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/banked")

set(CPACK_PACKAGE_NAME banked)
set(CPACK_PACKAGE_VENDOR "The Banked developers")
set(CPACK_PACKAGE_CONTACT "The Banked developers <banked@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Top-down billiards puzzles: bank the balls into the pockets")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_RESOURCE_FILE_LICENSE "${CMAKE_SOURCE_DIR}/LICENSE")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/banked/banked")
# The libraries the programs link are found by dpkg-shlibdeps; the fonts are opened by path
# at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wqy-microhei")
# dpkg-shlibdeps must see the package's own physics library to leave it out of the list.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${CMAKE_BINARY_DIR}/physics")
include(CPack)
