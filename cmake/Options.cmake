# Compiler flags shared by every target of the project.
add_library(pa_options INTERFACE)
target_compile_options(pa_options INTERFACE
  -Wall -Wextra -Werror -Wno-unused-parameter -Wno-missing-field-initializers -Wno-deprecated-declarations
  $<$<CXX_COMPILER_ID:Clang>:-Wno-unused-private-field>)
target_compile_definitions(pa_options INTERFACE GLM_FORCE_LEFT_HANDED
  PA_ASSET_DIR="${CMAKE_SOURCE_DIR}/assets")
if(PA_SANITIZE)
  target_compile_options(pa_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  target_link_options(pa_options INTERFACE -fsanitize=address,undefined)
endif()
if(PA_FUZZ)
  # Coverage for libFuzzer in every library; only the fuzzing programs link its driver.
  target_compile_options(pa_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

find_program(MOLD mold)
if(MOLD)
  target_link_options(pa_options INTERFACE -fuse-ld=mold)
endif()

# Adds a static library made of every source below DIR.
function(pa_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC pa_options)
endfunction()
