# One INTERFACE target carries the language standard, Qt's strictness defines and the warnings;
# every target of the project links it.
add_library(tamsel_build_settings INTERFACE)
target_compile_features(tamsel_build_settings INTERFACE cxx_std_20)
target_compile_definitions(tamsel_build_settings INTERFACE
    QT_NO_CAST_TO_ASCII
    QT_USE_QSTRINGBUILDER
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_NO_FOREACH)
target_compile_options(tamsel_build_settings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wold-style-cast -Woverloaded-virtual
    $<$<BOOL:${TAMSEL_WERROR}>:-Werror>)
if(TAMSEL_SANITIZE)
    target_compile_options(tamsel_build_settings INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(tamsel_build_settings INTERFACE -fsanitize=address,undefined)
endif()

set(CMAKE_AUTOMOC ON)

# tamsel_add_library(NAME [INTERFACE] SOURCES ... DEPS ... [PRIVATE_DEPS ...])
# A library of one folder: its headers are reached by file name, and only by the targets that
# link it, so a folder sees no more than it depends on. DEPS are the libraries its headers
# include, passed on to whoever links it; PRIVATE_DEPS those only its .cpp files use.
function(tamsel_add_library name)
    cmake_parse_arguments(ARG "INTERFACE" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
    if(ARG_INTERFACE)
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE tamsel_build_settings ${ARG_DEPS})
    else()
        add_library(${name} STATIC ${ARG_SOURCES})
        target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
        target_link_libraries(${name} PUBLIC tamsel_build_settings ${ARG_DEPS})
        if(ARG_PRIVATE_DEPS)
            target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_DEPS})
        endif()
    endif()
endfunction()

# tamsel_add_gtest(NAME [WIDGETS] SOURCES ... DEPS ...): a GoogleTest executable registered test
# by test. WIDGETS: window tests, run inside one QApplication on the offscreen platform.
function(tamsel_add_gtest name)
    cmake_parse_arguments(ARG "WIDGETS" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    if(ARG_WIDGETS)
        set(main tamsel_widget_test_main)
    else()
        set(main GTest::gtest_main)
    endif()
    target_link_libraries(${name} PRIVATE tamsel_build_settings ${ARG_DEPS} GTest::gtest ${main})
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                         PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
