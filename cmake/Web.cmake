# The browser build (emscripten): one program from every source of the game, the desktop
# front-end and the web front-end, linked into build-web/www/ as the page and its files.
# PW_WEB_DEPS is the prefix scripts/web-deps.sh built (SDL2, SDL2_ttf, FreeType, Bullet, SQLite).
if(NOT PW_WEB_DEPS)
  message(FATAL_ERROR "Set PW_WEB_DEPS to the prefix scripts/web-deps.sh printed (scripts/web.sh does this).")
endif()
set(PW_WEB_ASSETS "${CMAKE_BINARY_DIR}/assets" CACHE PATH "The folder preloaded as the page's assets (data/ and fonts/)")
set(PW_WEB_OUT "${CMAKE_BINARY_DIR}/www")

file(GLOB_RECURSE PW_WEB_SRC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
add_executable(pelliwick ${PW_WEB_SRC})
set_target_properties(pelliwick PROPERTIES OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${PW_WEB_OUT})

target_include_directories(pelliwick PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_include_directories(pelliwick SYSTEM PRIVATE ${PW_WEB_DEPS}/include ${PW_WEB_DEPS}/include/SDL2
  ${PW_WEB_DEPS}/include/bullet ${PW_WEB_DEPS}/include/stb)
target_compile_definitions(pelliwick PRIVATE PW_VERSION="${PROJECT_VERSION}" PW_HAS_DESKTOP=1 PW_HAS_WEB=1)
target_compile_options(pelliwick PRIVATE ${PW_WARNINGS} -fexceptions
  -Wno-deprecated-experimental-coroutine  # libc++ 13 has only <experimental/coroutine>
  -Wno-dollar-in-identifier-extension -Wno-gnu-zero-variadic-macro-arguments)  # EM_ASM's $0 arguments

# SDL2's audio and timers call these JavaScript helpers; the list goes in a file so no build
# tool has to quote its dollar signs.
file(WRITE ${CMAKE_BINARY_DIR}/library-funcs.json "[\"$autoResumeAudioContext\", \"$dynCall\"]")
set(_flags
  -fexceptions -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB -sFETCH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js -sENVIRONMENT=web -sMINIFY_HTML=0
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library-funcs.json"
  "-sEXPORTED_RUNTIME_METHODS=['FS']"
  --shell-file ${CMAKE_SOURCE_DIR}/src/web/shell.html --pre-js ${CMAKE_SOURCE_DIR}/src/web/pre.js
  --js-library ${CMAKE_SOURCE_DIR}/src/web/library.js
  --preload-file ${PW_WEB_ASSETS}@/assets)
target_link_options(pelliwick PRIVATE ${_flags})
target_link_libraries(pelliwick PRIVATE ${PW_WEB_DEPS}/lib/libSDL2_ttf.a ${PW_WEB_DEPS}/lib/libfreetype.a
  ${PW_WEB_DEPS}/lib/libSDL2.a ${PW_WEB_DEPS}/lib/libbullet.a ${PW_WEB_DEPS}/lib/libsqlite3.a)
set_property(TARGET pelliwick APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/src/web/shell.html ${CMAKE_SOURCE_DIR}/src/web/pre.js
  ${CMAKE_SOURCE_DIR}/src/web/library.js)
