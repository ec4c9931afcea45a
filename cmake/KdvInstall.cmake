# Installation and the Debian package.
#
# The programs find everything relative to their own folder: the catalog in
# <program folder>/db, the help pages in <program folder>/help and the artwork in
# <program folder>/pictures. So the launcher, kdv.bin, kdv-cli and those three
# folders are installed side by side into one program folder (<prefix>/lib/kdv),
# and <prefix>/bin gets links to the launcher ("kdv") and to kdv-cli. Nothing of
# the program folder is ever written at run time (settings, results and projects go
# to the user's folders), so a read-only installation works.
#
#   cmake --install build --prefix /opt/kdv        the program folder and the links
#   cmake --build build --target package           build/kdv_<version>_<arch>.deb
include(GNUInstallDirs)

set(KDV_PROGRAM_FOLDER "lib/kdv" CACHE STRING "The program folder below the installation prefix")

set(_kdv_programs kdv-cli)
if(KDV_BUILD_GUI)
  list(PREPEND _kdv_programs kdvBoot kdv.bin)
endif()
install(TARGETS ${_kdv_programs} RUNTIME DESTINATION ${KDV_PROGRAM_FOLDER})

install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/db/ DESTINATION ${KDV_PROGRAM_FOLDER}/db
        FILES_MATCHING PATTERN "*.xml")
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/help/ DESTINATION ${KDV_PROGRAM_FOLDER}/help
        FILES_MATCHING PATTERN "*.xml" PATTERN "*.css" PATTERN "*.png")
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/pictures/ DESTINATION ${KDV_PROGRAM_FOLDER}/pictures
        FILES_MATCHING PATTERN "*.svg")

# The launcher trusts the public keys in <program folder>/update-keys to sign
# update manifests: every "*.pub" of KDV_UPDATE_KEYS_DIR, readable by all,
# writable by the owner only. Without one it offers no updates.
set(KDV_UPDATE_KEYS_DIR "${PROJECT_SOURCE_DIR}/packaging/update-keys" CACHE PATH
    "Folder of the update signing public keys (*.pub) installed with the program")
if(IS_DIRECTORY "${KDV_UPDATE_KEYS_DIR}")
  install(DIRECTORY ${KDV_UPDATE_KEYS_DIR}/ DESTINATION ${KDV_PROGRAM_FOLDER}/update-keys
          FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
          FILES_MATCHING PATTERN "*.pub")
endif()
# The release number of the update this build is, when it is one: installed as
# kdvrelease.ini, so that no older signed manifest can take the installation back.
set(KDV_RELEASE_SEQUENCE "0" CACHE STRING "Release number of this build in the update sequence (0: none)")
if(NOT KDV_RELEASE_SEQUENCE MATCHES "^[0-9]+$")
  message(FATAL_ERROR "KDV_RELEASE_SEQUENCE must be a whole number")
endif()
if(KDV_RELEASE_SEQUENCE GREATER 0)
  file(WRITE ${CMAKE_BINARY_DIR}/kdvrelease.ini
       "; The release this installation is (the launcher keeps it up to date).\n[Release]\nSequence=${KDV_RELEASE_SEQUENCE}\n")
  install(FILES ${CMAKE_BINARY_DIR}/kdvrelease.ini DESTINATION ${KDV_PROGRAM_FOLDER})
endif()

# The links and the desktop entry are made at install time: the prefix is only
# known then (the Debian package installs into /usr, a plain install wherever
# --prefix says), and the desktop entry names the launcher by its full path so it
# also works for a prefix outside PATH.
set(_kdv_links kdv-cli=kdv-cli)
if(KDV_BUILD_GUI)
  list(PREPEND _kdv_links kdv=kdvBoot)
endif()
install(CODE "
  set(_root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  file(MAKE_DIRECTORY \"\${_root}/${CMAKE_INSTALL_BINDIR}\")
  foreach(_pair ${_kdv_links})
    string(REPLACE \"=\" \";\" _pair \"\${_pair}\")
    list(GET _pair 0 _link)
    list(GET _pair 1 _target)
    file(REMOVE \"\${_root}/${CMAKE_INSTALL_BINDIR}/\${_link}\")
    file(CREATE_LINK \"../${KDV_PROGRAM_FOLDER}/\${_target}\" \"\${_root}/${CMAKE_INSTALL_BINDIR}/\${_link}\" SYMBOLIC)
    message(STATUS \"Installing: \${_root}/${CMAKE_INSTALL_BINDIR}/\${_link} -> ../${KDV_PROGRAM_FOLDER}/\${_target}\")
  endforeach()
")

if(KDV_BUILD_GUI)
  install(CODE "
    set(_root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    file(READ \"${PROJECT_SOURCE_DIR}/packaging/kdv.desktop.in\" _entry)
    string(REPLACE \"@LAUNCHER@\" \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/kdv\" _entry \"\${_entry}\")
    file(WRITE \"\${_root}/${CMAKE_INSTALL_DATADIR}/applications/kdv.desktop\" \"\${_entry}\")
    message(STATUS \"Installing: \${_root}/${CMAKE_INSTALL_DATADIR}/applications/kdv.desktop\")
  ")
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/kdv.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/kdv-48.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps
          RENAME kdv.png)
endif()

# The Debian package: dpkg-shlibdeps finds the libraries the programs link
# (Qt, pugixml, libcurl, minizip, libjpeg); the window system plugins and the
# fonts with Arial's metrics are needed at run time without being linked.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "kdv")
set(CPACK_PACKAGE_VENDOR "vanto")
set(CPACK_PACKAGE_CONTACT "kdv maintainers <kdv@vanto.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Sizing tool for small electromechanical drives")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Sizing tool for small electromechanical drives
 Describe an application (a rotary or linear load, its motion profile, the
 transmission, the power supply) and kdv evaluates every motor of the catalog,
 alone and with every admissible gearhead, lists the drives that can do the job
 by usage rate, matches controllers and sensors and prints a data sheet. It also
 lists the gearhead combinations of one motor and finds catalog replacements for
 another maker's motor. Includes kdv-cli, the command-line front end.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "science")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation2")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}.0")
include(CPack)
