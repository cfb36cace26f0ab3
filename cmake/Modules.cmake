# Build helpers shared by every folder.

# Installed files: the programs in bin/, their bundles, sample data and demo
# scripts in share/<project>/. A program finds its bundle there, relative to
# its own folder (platform/foundation/Bundle.cpp), so the tree can be moved.
include(GNUInstallDirs)
string(TOLOWER ${PROJECT_NAME} PROJECT_DATA_NAME)
set(PROJECT_DATA_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/${PROJECT_DATA_NAME})
file(RELATIVE_PATH PROJECT_DATA_FROM_PROGRAMS ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${PROJECT_DATA_INSTALL_DIR})

# Properties of every test; each also gets one of the LABELS unit (a GoogleTest
# program's test), e2e (a run of a real program) or bench (a bench at a small
# size), so that `ctest -L e2e` selects the runs of the programs. In the
# sanitized build the leak checker reads scripts/lsan.supp (caches that the font libraries and OpenSSL keep for the
# life of a process), so ctest needs nothing from its caller.
set(PROJECT_TEST_PROPERTIES TIMEOUT 120)
if(SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # Pulls the built-in suppressions (platform/foundation/LeakCheckSuppressions.cpp) into every
  # program that links the foundation layer, though nothing calls them by name.
  add_link_options(-Wl,--undefined=__lsan_default_suppressions)
  list(APPEND PROJECT_TEST_PROPERTIES ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/scripts/lsan.supp")
endif()

# project_warnings(<target>): the warning set for the project's own code.
function(project_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# add_module(<target> [LIBS public-deps...] [PRIVATE_LIBS deps...] [EXCLUDE files...])
# A static library of every .cpp below the current folder except tests/, the
# folders with a CMakeLists.txt of their own and the EXCLUDE files (targets of
# their own).
# Platform layers are included as "<layer>/<Class>.h", so the include root
# is platform/.
function(add_module target)
  cmake_parse_arguments(M "" "" "LIBS;PRIVATE_LIBS;INCLUDE_DIRS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "/tests/")
  list(TRANSFORM M_EXCLUDE PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  list(REMOVE_ITEM srcs ${M_EXCLUDE})
  file(GLOB_RECURSE own_lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(list_file IN LISTS own_lists)
    get_filename_component(folder ${list_file} DIRECTORY)
    foreach(src IN LISTS srcs)
      string(FIND "${src}" "${folder}/" at)
      if(at EQUAL 0)
        list(REMOVE_ITEM srcs ${src})
      endif()
    endforeach()
  endforeach()
  add_library(${target} STATIC ${srcs})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/platform ${M_INCLUDE_DIRS})
  target_link_libraries(${target} PUBLIC ${M_LIBS} PRIVATE ${M_PRIVATE_LIBS})
  project_warnings(${target})
endfunction()

# add_module_tests(<name> LIBS deps...)
# One GoogleTest program of every .cpp in the current folder's tests/,
# each test registered with ctest on its own (so singletons start fresh).
function(add_module_tests name)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  if(NOT BUILD_TESTING)
    return()
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests"
    PROJECT_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    PROJECT_BINARY_DIR="${PROJECT_BINARY_DIR}")
  project_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit ${PROJECT_TEST_PROPERTIES})
endfunction()

# add_native_app_library(<target> [APP_DIR dir] [REPLACES classes...] [LIBS more-deps...])
# The in-house framework is compiled per application: every source under
# framework/ (but its program main) plus the application's own sources under
# APP_DIR/src. A class the application defines under the same file name
# replaces the framework's (its source is dropped from the list, and the
# application's folders come first on the include path), so framework code
# that includes "MyX.h" reaches the application's MyX. Every replaced class
# must be named in REPLACES: a file that shadows a framework file unasked, or
# a listed class that replaces nothing, stops the configuration.
# The platform layers the framework stands on; every native application
# links those that exist.
set(NATIVE_FRAMEWORK_LAYERS platform_foundation platform_store platform_net platform_backend platform_security
    platform_location platform_ui platform_pdf platform_pdfkit platform_av)

function(add_native_app_library target)
  cmake_parse_arguments(A "" "APP_DIR" "LIBS;REPLACES" ${ARGN})
  set(fw ${PROJECT_SOURCE_DIR}/framework)
  file(GLOB_RECURSE fw_srcs CONFIGURE_DEPENDS ${fw}/*.cpp)
  list(FILTER fw_srcs EXCLUDE REGEX "/(tests|program)/")
  file(GLOB_RECURSE fw_headers CONFIGURE_DEPENDS ${fw}/*.h)
  list(FILTER fw_headers EXCLUDE REGEX "/(tests|program)/")
  set(fw_names "")
  foreach(f IN LISTS fw_srcs fw_headers)
    get_filename_component(n ${f} NAME)
    list(APPEND fw_names ${n})
  endforeach()
  set(app_srcs "")
  set(app_names "")
  set(app_include_dirs "")
  if(A_APP_DIR)
    file(GLOB_RECURSE app_srcs CONFIGURE_DEPENDS ${A_APP_DIR}/src/*.cpp)
    file(GLOB_RECURSE app_files CONFIGURE_DEPENDS ${A_APP_DIR}/src/*.cpp ${A_APP_DIR}/src/*.h)
    foreach(f IN LISTS app_files)
      get_filename_component(n ${f} NAME)
      list(APPEND app_names ${n})
      get_filename_component(d ${f} DIRECTORY)
      list(APPEND app_include_dirs ${d})
      get_filename_component(class ${f} NAME_WE)
      if(n IN_LIST fw_names AND NOT class IN_LIST A_REPLACES)
        message(FATAL_ERROR "${f} replaces the framework's ${class}, which ${target} does not list in REPLACES")
      endif()
    endforeach()
    list(REMOVE_DUPLICATES app_include_dirs)
  endif()
  foreach(class IN LISTS A_REPLACES)
    if(NOT "${class}.h" IN_LIST app_names OR NOT "${class}.h" IN_LIST fw_names)
      message(FATAL_ERROR "${target} lists ${class} in REPLACES, but has no ${class}.h over the framework's")
    endif()
  endforeach()
  set(kept "")
  foreach(f IN LISTS fw_srcs)
    get_filename_component(n ${f} NAME)
    if(NOT n IN_LIST app_names)
      list(APPEND kept ${f})
    endif()
  endforeach()
  set(fw_include_dirs "")
  foreach(f IN LISTS fw_headers)
    get_filename_component(d ${f} DIRECTORY)
    list(APPEND fw_include_dirs ${d})
  endforeach()
  list(REMOVE_DUPLICATES fw_include_dirs)
  if(NOT kept AND NOT app_srcs)
    return()
  endif()
  add_library(${target} STATIC ${kept} ${app_srcs})
  target_include_directories(${target} BEFORE PUBLIC ${app_include_dirs})
  target_include_directories(${target} PUBLIC ${fw_include_dirs} ${PROJECT_SOURCE_DIR}/platform)
  foreach(lib IN LISTS NATIVE_FRAMEWORK_LAYERS)
    if(TARGET ${lib})
      target_link_libraries(${target} PUBLIC ${lib})
    endif()
  endforeach()
  target_link_libraries(${target} PUBLIC ${A_LIBS})
  project_warnings(${target})
endfunction()

# add_native_app_bundle(<program> <core-target> <definition>)
# Assembles the application's bundle, framework/bundle with the current
# folder's bundle/ over it (cmake/AssembleBundle.cmake), as
# "<program>.bundle" in the current binary folder, where the program finds
# it; the core library (and everything linking it) gets its path as the
# compile definitions <definition> and APP_BUNDLE_DIR. It is installed as
# share/<project>/<program>.bundle.
function(add_native_app_bundle program core definition)
  set(fw_bundle ${PROJECT_SOURCE_DIR}/framework/bundle)
  set(app_bundle ${CMAKE_CURRENT_SOURCE_DIR}/bundle)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${program}.bundle)
  file(GLOB_RECURSE inputs CONFIGURE_DEPENDS ${fw_bundle}/* ${app_bundle}/*)
  # The list of files, rewritten only when it changes: a file added, moved or
  # removed assembles the bundle again even when its own date is old.
  set(listing ${CMAKE_CURRENT_BINARY_DIR}/${program}.bundle.inputs)
  file(CONFIGURE OUTPUT ${listing} CONTENT "${inputs}")
  add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${program}.bundle.stamp
    COMMAND ${CMAKE_COMMAND} -DFRAMEWORK_BUNDLE=${fw_bundle} -DAPP_BUNDLE=${app_bundle} -DOUT=${out}
            -P ${PROJECT_SOURCE_DIR}/cmake/AssembleBundle.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_CURRENT_BINARY_DIR}/${program}.bundle.stamp
    DEPENDS ${inputs} ${listing} ${PROJECT_SOURCE_DIR}/cmake/AssembleBundle.cmake
    COMMENT "Assembling ${program}.bundle")
  add_custom_target(${program}_bundle ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${program}.bundle.stamp)
  add_dependencies(${core} ${program}_bundle)
  target_compile_definitions(${core} PUBLIC ${definition}="${out}" APP_BUNDLE_DIR="${out}")
  install(DIRECTORY ${out}/ DESTINATION ${PROJECT_DATA_INSTALL_DIR}/${program}.bundle)
endfunction()

# add_native_app_program(<program> <core-target>)
# The program of a native application: the framework's one program main
# linked with the application's assembly.
function(add_native_app_program program core)
  add_executable(${program} ${PROJECT_SOURCE_DIR}/framework/program/main.cpp)
  target_link_libraries(${program} PRIVATE ${core})
  project_warnings(${program})
  install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()
