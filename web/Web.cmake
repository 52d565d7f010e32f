# The page around the voltrik target (included from the top-level CMakeLists.txt for emscripten
# builds only): WebGL 2 only, a growing heap, and the content loaded by voltrik.data.js, which
# scripts/build-web writes beside the page.
set_target_properties(voltrik PROPERTIES SUFFIX ".html")
set(VOLTRIK_WEB_DIR "${CMAKE_CURRENT_SOURCE_DIR}/web")
target_link_options(voltrik PRIVATE
  "SHELL:--shell-file ${VOLTRIK_WEB_DIR}/shell.html"
  "SHELL:--js-library ${VOLTRIK_WEB_DIR}/External.js"
  -sMINIFY_HTML=0
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=8388608
  -sFORCE_FILESYSTEM=1 -sENVIRONMENT=web
  -sEXIT_RUNTIME=0
  # SDL's audio driver calls the JavaScript helpers of emscripten's listed in this file (one a
  # line, no shell quoting needed); autoResumeAudioContext resumes the page's audio context on the
  # first click, touch or key (browsers start sound no earlier).
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${VOLTRIK_WEB_DIR}/library-functions.txt")
set_property(TARGET voltrik APPEND PROPERTY LINK_DEPENDS
             "${VOLTRIK_WEB_DIR}/shell.html" "${VOLTRIK_WEB_DIR}/External.js"
             "${VOLTRIK_WEB_DIR}/library-functions.txt")
