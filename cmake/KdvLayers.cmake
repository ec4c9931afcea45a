# Every core layer is its own static library named kdv_<layer>, built from the
# .cpp files of src/<layer>/. A layer links only the layers it may use, so a
# call against the arrows of the layer diagram fails to link.
function(kdv_core_layer layer)
  file(GLOB _srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${layer}/*.cpp)
  if(_srcs)
    add_library(kdv_${layer} STATIC ${_srcs})
    target_include_directories(kdv_${layer} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(kdv_${layer} PUBLIC ${ARGN} PRIVATE kdv_warnings)
  else()
    add_library(kdv_${layer} INTERFACE)
    target_include_directories(kdv_${layer} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(kdv_${layer} INTERFACE ${ARGN})
  endif()
endfunction()

# One GoogleTest program per layer, built from tests/<layer>/*.cpp.
function(kdv_layer_tests layer)
  file(GLOB _srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${layer}/*.cpp)
  if(NOT _srcs)
    return()
  endif()
  add_executable(kdv_tests_${layer} ${_srcs})
  target_include_directories(kdv_tests_${layer} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(kdv_tests_${layer} PRIVATE ${ARGN} kdv_testsupport GTest::gtest GTest::gtest_main GTest::gmock kdv_warnings)
  target_compile_definitions(kdv_tests_${layer} PRIVATE
    KDV_TEST_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
    KDV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(kdv_tests_${layer} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
