# cmake -DFRAMEWORK_BUNDLE=dir -DAPP_BUNDLE=dir -DOUT=dir -P AssembleBundle.cmake
# An application's bundle: the framework's bundle with the application's own
# files over it. A .strings table both have is the framework's text followed
# by the application's, so the application's entry wins for a repeated key.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(GLOB_RECURSE fw_files RELATIVE ${FRAMEWORK_BUNDLE} ${FRAMEWORK_BUNDLE}/*)
file(GLOB_RECURSE app_files RELATIVE ${APP_BUNDLE} ${APP_BUNDLE}/*)
foreach(f IN LISTS fw_files)
  get_filename_component(d ${OUT}/${f} DIRECTORY)
  file(MAKE_DIRECTORY ${d})
  file(COPY_FILE ${FRAMEWORK_BUNDLE}/${f} ${OUT}/${f})
endforeach()
foreach(f IN LISTS app_files)
  get_filename_component(d ${OUT}/${f} DIRECTORY)
  file(MAKE_DIRECTORY ${d})
  if(f MATCHES "\\.strings$" AND f IN_LIST fw_files)
    file(READ ${APP_BUNDLE}/${f} text)
    file(APPEND ${OUT}/${f} "\n${text}")
  else()
    file(COPY_FILE ${APP_BUNDLE}/${f} ${OUT}/${f})
  endif()
endforeach()
