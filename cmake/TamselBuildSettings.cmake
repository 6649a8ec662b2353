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

# Precompiled headers: the Qt and standard headers nearly every file includes are parsed once
# per kind of target, not once per file. Each kind has an owner that builds the header with the
# project's flags; every target of that kind reuses it (tamsel_use_pch).
option(TAMSEL_PCH "Precompile the Qt and standard headers every folder includes" ON)
if(TAMSEL_PCH)
    function(tamsel_add_pch_owner kind header)
        add_library(tamsel_pch_${kind} OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch/PchOwner.cpp)
        target_link_libraries(tamsel_pch_${kind} PRIVATE tamsel_build_settings ${ARGN})
        target_precompile_headers(tamsel_pch_${kind} PRIVATE
                                  ${PROJECT_SOURCE_DIR}/cmake/pch/${header})
    endfunction()
    tamsel_add_pch_owner(core CoreHeaders.h Qt6::Core)
    tamsel_add_pch_owner(widgets WidgetHeaders.h Qt6::Widgets)
    tamsel_add_pch_owner(core_tests CoreTestHeaders.h Qt6::Core GTest::gtest)
    tamsel_add_pch_owner(widget_tests WidgetTestHeaders.h Qt6::Widgets GTest::gtest)
endif()

# tamsel_use_pch(TARGET KIND): KIND is core, widgets, core_tests or widget_tests.
function(tamsel_use_pch target kind)
    if(TAMSEL_PCH)
        target_precompile_headers(${target} REUSE_FROM tamsel_pch_${kind})
    endif()
endfunction()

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
        if(name MATCHES "_windows$|^tamsel_ui$|^tamsel_app$")
            tamsel_use_pch(${name} widgets)
        else()
            tamsel_use_pch(${name} core)
        endif()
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
        tamsel_use_pch(${name} widget_tests)
    else()
        set(main GTest::gtest_main)
        tamsel_use_pch(${name} core_tests)
    endif()
    target_link_libraries(${name} PRIVATE tamsel_build_settings ${ARG_DEPS} GTest::gtest ${main})
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                         PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
