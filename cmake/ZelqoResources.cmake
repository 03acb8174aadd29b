# Embedded resource blobs: the stand-in for the RCDATA resources of the executable.
#
# zelqo_embed_resources(<library> <NAME> <manifest> [<NAME> <manifest>]...)
#   compiles each manifest into a ".resources" blob with the resgen tool at build time and
#   builds all of them into <library> as byte arrays, in the table that
#   framework/resources/EmbeddedResources.h searches by name (case-insensitively).
#   Call it once per library; a blob is rebuilt when its manifest, a file the manifest
#   names, or resgen changes.
function(zelqo_embed_resources lib)
  set(args ${ARGN})
  list(LENGTH args n)
  math(EXPR odd "${n} % 2")
  if(n EQUAL 0 OR odd)
    message(FATAL_ERROR "zelqo_embed_resources: give pairs of blob name and manifest")
  endif()
  set(embed_args)
  set(blobs)
  while(args)
    list(POP_FRONT args name manifest)
    get_filename_component(manifest "${manifest}" ABSOLUTE)
    set(blob "${CMAKE_CURRENT_BINARY_DIR}/blobs/${name}.resources")
    add_custom_command(
      OUTPUT "${blob}"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/blobs"
      COMMAND resgen compile "${manifest}" "${blob}" "${blob}.d"
      DEPENDS resgen "${manifest}"
      DEPFILE "${blob}.d"
      COMMENT "Compiling resource blob ${name}"
      VERBATIM)
    list(APPEND embed_args "${name}" "${blob}")
    list(APPEND blobs "${blob}")
  endwhile()
  set(cpp "${CMAKE_CURRENT_BINARY_DIR}/${lib}_EmbeddedBlobs.cpp")
  add_custom_command(
    OUTPUT "${cpp}"
    COMMAND resgen embed "${cpp}" ${embed_args}
    DEPENDS resgen ${blobs}
    COMMENT "Embedding resource blobs into ${lib}"
    VERBATIM)
  # The rules live in this folder; the target that drives them lets a library defined in
  # another folder compile the generated source.
  add_custom_target(${lib}_resources DEPENDS "${cpp}")
  add_dependencies(${lib} ${lib}_resources)
  target_sources(${lib} PRIVATE "${cpp}")
endfunction()
