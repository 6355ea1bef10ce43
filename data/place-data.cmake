# cmake -DX7_DATA_SOURCE=<data folder> -DX7_DATA_DEST=<modules folder> -P place-data.cmake
# Factory files are replaced when they changed; the user's files only appear when missing.
if(NOT X7_DATA_SOURCE OR NOT X7_DATA_DEST)
  message(FATAL_ERROR "place-data.cmake needs X7_DATA_SOURCE and X7_DATA_DEST")
endif()

set(factory setting/apConfigD.bin setting/pD.bin)
file(GLOB languages RELATIVE ${X7_DATA_SOURCE} ${X7_DATA_SOURCE}/i18n/lang_*.ini)
list(APPEND factory ${languages})

set(user setting/apConfig.bin)
file(GLOB guns RELATIVE ${X7_DATA_SOURCE} ${X7_DATA_SOURCE}/gun/*.bin)
list(APPEND user ${guns})

foreach(dir setting i18n gun macro)
  file(MAKE_DIRECTORY ${X7_DATA_DEST}/${dir})
endforeach()

foreach(f ${factory})
  file(COPY_FILE ${X7_DATA_SOURCE}/${f} ${X7_DATA_DEST}/${f} ONLY_IF_DIFFERENT)
endforeach()

foreach(f ${user})
  if(NOT EXISTS ${X7_DATA_DEST}/${f})
    file(COPY_FILE ${X7_DATA_SOURCE}/${f} ${X7_DATA_DEST}/${f})
  endif()
endforeach()
