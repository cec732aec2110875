# Compiler settings shared by every target of the project.
add_library(drmlik_options INTERFACE)
target_compile_features(drmlik_options INTERFACE cxx_std_20)
configure_file(${CMAKE_CURRENT_LIST_DIR}/Version.h.in ${CMAKE_BINARY_DIR}/generated/DrmlikVersion.h @ONLY)
target_include_directories(drmlik_options INTERFACE ${CMAKE_BINARY_DIR}/generated)
target_compile_definitions(drmlik_options INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_TO_ASCII
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_USE_QSTRINGBUILDER)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(drmlik_options INTERFACE -Wall -Wextra -Wpedantic)
    if(DRMLIK_WARNINGS_AS_ERRORS)
        target_compile_options(drmlik_options INTERFACE -Werror)
    endif()
elseif(MSVC)
    target_compile_options(drmlik_options INTERFACE /W4 /utf-8)
endif()
set(CMAKE_AUTOMOC ON)

# Qt's headers dominate compile time on a small machine; precompile the common ones per target.
option(DRMLIK_PCH "Precompile the common Qt headers" ON)
function(drmlik_precompile target)
    if(DRMLIK_PCH)
        target_precompile_headers(${target} PRIVATE
            <QtCore/QString> <QtCore/QStringList> <QtCore/QHash> <QtCore/QList> <QtCore/QFile>
            <QtCore/QDateTime> <functional> <memory> <optional> <vector> ${ARGN})
    endif()
endfunction()
