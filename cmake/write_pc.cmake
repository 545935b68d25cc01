# Runs at install time (from install(CODE)): writes vistrel.pc for the prefix
# actually being installed to.

foreach(_dir LIBDIR INCLUDEDIR)
    if(IS_ABSOLUTE "${VISTREL_PC_${_dir}}")
        set(VISTREL_PC_FULL_${_dir} "${VISTREL_PC_${_dir}}")
    else()
        set(VISTREL_PC_FULL_${_dir} "\${prefix}/${VISTREL_PC_${_dir}}")
    endif()
endforeach()
configure_file("${VISTREL_PC_TEMPLATE}" "${VISTREL_PC_OUTPUT}" @ONLY)
