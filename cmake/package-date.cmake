# Read by CPack. Without a date from the packager, every file is dated
# 1980-01-01 00:00 UTC, the earliest a .zip can hold, so that the same
# sources always give the same bytes.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} 315532800)
endif()
