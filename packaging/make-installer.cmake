# CPack's External generator for Windows: the per-user installer from the staged files, signed
# when a certificate is given, and the winget manifests naming it.
set(msi ${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.msi)
execute_process(COMMAND ${CPACK_TYUPALKA_MAKE_MSI} ${CPACK_TYUPALKA_WXS} ${CPACK_TYUPALKA_ICON}
                        ${CPACK_TEMPORARY_DIRECTORY} ${CPACK_PACKAGE_VERSION} ${msi}
                COMMAND_ERROR_IS_FATAL ANY)
if(DEFINED ENV{TYUPALKA_SIGN_CERT})
    execute_process(COMMAND ${CPACK_TYUPALKA_SIGN} ${msi} COMMAND_ERROR_IS_FATAL ANY)
endif()

file(SHA256 ${msi} installer_sha256)
string(TOUPPER "${installer_sha256}" installer_sha256)
execute_process(COMMAND msiinfo export ${msi} Property OUTPUT_VARIABLE properties
                COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCH "ProductCode\t([^\r\n]*)" product_code "${properties}")
set(product_code ${CMAKE_MATCH_1})
get_filename_component(installer_name ${msi} NAME)
set(manifests)
foreach(template IN LISTS CPACK_TYUPALKA_WINGET_TEMPLATES)
    get_filename_component(name ${template} NAME_WE)
    string(REPLACE "package" "${CPACK_TYUPALKA_WINGET_ID}" name "${name}")
    string(REGEX REPLACE "^.*/[^.]*(.*)\\.in$" "${name}\\1" manifest "${template}")
    configure_file(${template} ${CPACK_TOPLEVEL_DIRECTORY}/${manifest} @ONLY)
    list(APPEND manifests ${CPACK_TOPLEVEL_DIRECTORY}/${manifest})
endforeach()
set(CPACK_EXTERNAL_BUILT_PACKAGES ${msi} ${manifests})
