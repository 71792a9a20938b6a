# The browser's program: one static folder, the page, its script and its WebAssembly, that any
# web server serves as it is, packed with the licence and the runtime's notices as a .zip.
set(TYUPALKA_SITE_DIR ${PROJECT_BINARY_DIR}/site)
set_target_properties(tyupalka PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TYUPALKA_SITE_DIR})
target_link_options(tyupalka PRIVATE -sENVIRONMENT=web -sFILESYSTEM=0 -sMALLOC=emmalloc
                    -sINCOMING_MODULE_JS_API=thisProgram,instantiateWasm
                    -sINITIAL_MEMORY=1MB -sTOTAL_STACK=64KB)
# The page carries the program's first frame: the linked program runs once under node to write it.
set(page ${PROJECT_SOURCE_DIR}/platform/web/index.html)
set(prerender ${PROJECT_SOURCE_DIR}/platform/web/prerender.mjs)
add_custom_command(OUTPUT ${TYUPALKA_SITE_DIR}/index.html
                   COMMAND ${TYUPALKA_NODE} ${prerender} ${TYUPALKA_SITE_DIR} ${page}
                           ${TYUPALKA_SITE_DIR}/index.html
                   DEPENDS tyupalka ${page} ${prerender}
                   VERBATIM)
add_custom_target(tyupalka_page ALL DEPENDS ${TYUPALKA_SITE_DIR}/index.html)
# The page's own start, which loads the program.
configure_file(${PROJECT_SOURCE_DIR}/platform/web/start.js ${TYUPALKA_SITE_DIR}/start.js COPYONLY)

install(FILES ${TYUPALKA_SITE_DIR}/index.html ${TYUPALKA_SITE_DIR}/start.js ${TYUPALKA_SITE_DIR}/tyupalka.js
              ${TYUPALKA_SITE_DIR}/tyupalka.wasm
        DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/emscripten-notices.txt DESTINATION . RENAME NOTICES.txt)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME tyupalka)
set(CPACK_PACKAGE_VENDOR "${TYUPALKA_AUTHOR}")
set(CPACK_PACKAGE_FILE_NAME tyupalka-${PROJECT_VERSION}-web)
include(CPack)
