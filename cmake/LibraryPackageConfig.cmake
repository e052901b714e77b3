# Read by cpack: each Debian package's summary is the first line of its
# own description, not the project's one summary prepended to every one.
if(CPACK_GENERATOR STREQUAL "DEB")
    unset(CPACK_PACKAGE_DESCRIPTION_SUMMARY)
endif()
