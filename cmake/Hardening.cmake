# Debian's hardening flags (as dpkg-buildflags gives them) for every ordinary build, so that the
# programs built and tested here are the ones a package ships. The sanitizer and fuzz builds bring
# their own instrumentation, which fortified library calls would bypass.
option(DRMLIK_HARDENING "Build with stack protector, fortified calls, relro and bind-now" ON)
if(DRMLIK_HARDENING AND NOT DRMLIK_SANITIZE AND NOT DRMLIK_BUILD_FUZZ
   AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    add_compile_options(-fstack-protector-strong -fstack-clash-protection -Wformat -Werror=format-security)
    # Fortified calls need the optimiser; a debug build would only warn about them.
    add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64|i.86")
        add_compile_options(-fcf-protection)
    endif()
    add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
