# Each library of the program sees only the headers of the layers below it. Its sources find
# headers through an include root of its own in the build tree, which holds links only to the
# folders (or single headers) of src/ that the library may use, so an include that reaches
# upwards or sideways names a file that is not there and the build fails.

set(TABRXED_INCLUDE_ROOTS ${PROJECT_BINARY_DIR}/include)

# tabrxed_sees(TARGET PATH...): TARGET's sources see the given paths below src/, such as
# "common", "services" or the single header "host/host.h", and nothing else of src/.
function(tabrxed_sees target)
  set(root ${TABRXED_INCLUDE_ROOTS}/${target})
  file(REMOVE_RECURSE ${root})
  foreach(path IN LISTS ARGN)
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/src/${path})
      message(FATAL_ERROR "tabrxed_sees(${target}): src/${path} does not exist")
    endif()
    get_filename_component(parent ${root}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${path} ${root}/${path} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PRIVATE ${root} ${TABRXED_GENERATED_INCLUDE})
endfunction()
