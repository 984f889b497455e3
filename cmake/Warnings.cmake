# Warnings for our own targets; third-party headers come in as system includes.
function(snapzel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local> -Wno-missing-field-initializers)
endfunction()

# Hot pixel loops vectorise only at -O3 with GCC 12; imaging code opts in per target. Floating
# point loops with choices in them vectorise only when the compiler need not keep exception
# flags exact, which no code of ours reads (results are the same).
function(snapzel_hot_loops target)
  if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    target_compile_options(${target} PRIVATE -O3 -fno-trapping-math)
  endif()
endfunction()
