# cf_add_module(name dir DEPS ... [EXCLUDE paths]): a static library of every
# .cpp under dir except the excluded files and those under the excluded
# folders (modules of their own).
# Sources are globbed so that adding a file needs no edit here. A folder
# without sources yet becomes an interface library.
function(cf_add_module name dir)
  cmake_parse_arguments(M "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  foreach(ex ${M_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${ex}(/|$)")
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_link_libraries(${name} PUBLIC ${M_DEPS} cf_common)
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${M_DEPS} cf_common)
  endif()
endfunction()

# cf_add_test_dirs(root): one GoogleTest program per folder of root that holds
# tests (tests/engine/net -> test_engine_net). It links the module of the same
# folder (cf_engine_net) when there is one, else the nearest parent module.
function(cf_add_test_dirs root)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${root}/*_test.cpp)
  set(dirs "")
  foreach(f ${all})
    get_filename_component(d ${f} DIRECTORY)
    list(APPEND dirs ${d})
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  foreach(d ${dirs})
    file(RELATIVE_PATH rel ${root} ${d})
    string(REPLACE "/" "_" flat "${rel}")
    set(tname "test_${flat}")
    set(module "cf_${flat}")
    while(NOT TARGET ${module} AND module MATCHES "_[^_]+$")
      string(REGEX REPLACE "_[^_]+$" "" module "${module}")
    endwhile()
    file(GLOB srcs CONFIGURE_DEPENDS ${d}/*_test.cpp)
    add_executable(${tname} ${srcs})
    target_link_libraries(${tname} PRIVATE cf_test_support)
    if(TARGET ${module})
      target_link_libraries(${tname} PRIVATE ${module})
    endif()
    # The test environment (video/audio drivers, artifact folder) is set by
    # tests/support/test_main.cpp, so a test run by hand behaves the same.
    gtest_discover_tests(${tname} DISCOVERY_TIMEOUT 120)
  endforeach()
endfunction()
