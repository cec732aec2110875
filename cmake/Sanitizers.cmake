# DRMLIK_SANITIZE: every target built with AddressSanitizer and UndefinedBehaviorSanitizer, and
# the first report ends the program with a failure.
option(DRMLIK_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(DRMLIK_SANITIZE)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
        message(FATAL_ERROR "DRMLIK_SANITIZE needs GCC or clang.")
    endif()
    # float-cast-overflow is not part of "undefined"; both compilers know it.
    set(DRMLIK_SANITIZE_FLAGS
        -fsanitize=address,undefined,float-cast-overflow
        -fno-sanitize-recover=all
        -fno-omit-frame-pointer)
    add_compile_options(${DRMLIK_SANITIZE_FLAGS})
    add_link_options(${DRMLIK_SANITIZE_FLAGS})
endif()
