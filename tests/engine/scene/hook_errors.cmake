# Compiles one small component per case and checks what the compiler says: a lifecycle step that would
# never run (private, of the wrong shape, misnamed) must stop the build with a message naming it, and
# a well-formed component must build. Run by ctest with COMPILER, INCLUDES (comma-separated) and WORK set.
# A case is "name|class body|message"; @ stands for a semicolon, which would split the list.
set(cases
  "private step|void OnFrame() {}|OnFrame must be public"
  "wrong parameters|public: void OnFrame(float) {}|OnFrame must be public and look like `void OnFrame\\(\\)`"
  "a step that returns a value|public: int OnFirstFrame() { return 0@ }|OnFirstFrame must be public"
  "contact step without the contact|public: void OnTriggerEnter() {}|OnTriggerEnter must be public and look like `void OnTriggerEnter\\(const Contact&\\)`"
  "another engine's name|public: void Update() {}|Update is not a lifecycle step and never runs@ the step is OnFrame"
  "a slip of case|public: void OnFirstframe() {}|OnFirstframe is not a lifecycle step and never runs@ the step is OnFirstFrame"
  "well formed|public: void OnFrame() {} void OnTriggerEnter(const fc::Contact&) {}|")
set(flags -std=c++20 -fsyntax-only -DGLM_ENABLE_EXPERIMENTAL -DGLM_FORCE_SILENT_WARNINGS)
string(REPLACE "," ";" INCLUDES "${INCLUDES}")
foreach(dir ${INCLUDES})
  list(APPEND flags -I${dir})
endforeach()
file(MAKE_DIRECTORY ${WORK})
set(failures 0)
set(index 0)
foreach(entry ${cases})
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 name)
  list(GET parts 1 body)
  list(LENGTH parts count)
  set(expected "")
  if(count GREATER 2)
    list(GET parts 2 expected)
    string(REPLACE "@" ";" expected "${expected}")
  endif()
  string(REPLACE "@" ";" body "${body}")
  math(EXPR index "${index} + 1")
  set(source ${WORK}/hook_case_${index}.cpp)
  file(WRITE ${source} "#include \"engine/scene/component.hpp\"\nclass Probe final : public fc::Component {\n ${body}\n};\nconst fc::ComponentHooks& probeHooks = fc::HooksOf<Probe>();\n")
  execute_process(COMMAND ${COMPILER} ${flags} ${source} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(expected STREQUAL "")
    if(NOT status EQUAL 0)
      message(SEND_ERROR "${name}: expected to build, got:\n${out}")
      math(EXPR failures "${failures} + 1")
    endif()
  elseif(status EQUAL 0 OR NOT out MATCHES "${expected}")
    message(SEND_ERROR "${name}: expected a compile error matching \"${expected}\", got status ${status}:\n${out}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} hook cases went wrong")
endif()
