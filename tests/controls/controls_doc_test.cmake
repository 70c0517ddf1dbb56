# docs/controls.md is what holon-controls writes from the sources now: regenerated into OUT and
# compared. Run with -DGENERATOR= -DSRC= -DDOC= -DOUT= -DBUILD=.
execute_process(COMMAND ${GENERATOR} ${SRC} ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "holon-controls failed (${rc}): see its message above")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${DOC} ${OUT} RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  execute_process(COMMAND diff -u ${DOC} ${OUT})
  message(FATAL_ERROR "docs/controls.md is out of date; write it again with:\n"
                      "  cmake --build ${BUILD} --target controls_doc")
endif()
