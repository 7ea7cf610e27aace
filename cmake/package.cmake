# The Debian package that CPack builds: cmake --build DIR --target package.
# Build it from a Release configuration; CPack strips the program.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ferivo)
set(CPACK_PACKAGE_CONTACT "Los autores de Ferivo <ferivo@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "equipment market for the game master of a role-playing game")
set(CPACK_PACKAGE_DESCRIPTION [[
Ferivo helps the game master of a Spanish-language tabletop role-playing
game run the market where the characters buy and sell their equipment. It
shows a catalogue of accessories, weapons, armour, herbs and poisons, and
transports with their prices on a farm, in a village and in a city; prices
magic items; designs magic weapons and armour; and haggles a purchase or a
sale from the market's conditions and a dice roll. One search box finds
any article by a few letters of its name or description, and a price sheet
for the players is printed or saved as PDF; ferivo-precios makes the same
sheet as PDF, HTML or Markdown, and ferivo-comprobar checks a catalogue.

The catalogue is five plain-text files that every game master may write;
Ferivo reloads them as soon as they are saved. A sample catalogue is
included. The program speaks Spanish.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The windows' fonts and Qt's texts in Spanish (the program loads qtbase_es.qm);
# the shared libraries come from dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
