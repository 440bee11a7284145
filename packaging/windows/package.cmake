# The Windows build: the icon inside gleaner.exe and gleaner-collect.exe. The
# portable folder, its zip and the installer are made by scripts/build-windows
# from the built programs (packaging/windows/gleaner.nsi).
target_sources(gleaner PRIVATE ${GLEANER_WINDOWS_ICON_RESOURCE})
target_sources(gleaner-collect PRIVATE ${GLEANER_WINDOWS_ICON_RESOURCE})
