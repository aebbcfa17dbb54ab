# Lays out a program directory beside the executable: the renderer under the
# name the program looks for, the built-in SoundFont, and a configuration file
# naming it when there is none yet (an existing one is the user's and stays).
set(VELQUINT_RENDERER /usr/bin/timidity CACHE FILEPATH "The TiMidity++ executable")
set(VELQUINT_TIMGM_SF2 /usr/share/sounds/sf2/TimGM6mb.sf2 CACHE FILEPATH "The TimGM6mb SoundFont")

# Writes the first configuration file where there is none, with the text the
# program itself writes into a user's new program directory. The build and
# the install both lay out the file with it.
add_executable(write_first_config ${CMAKE_SOURCE_DIR}/src/tools/write_first_config.cpp)
target_link_libraries(write_first_config PRIVATE velquintcore)
# It needs Qt Core only; --as-needed keeps the library's other Qt modules out of
# the libraries it loads.
target_link_options(write_first_config PRIVATE LINKER:--as-needed)
set_target_properties(write_first_config PROPERTIES AUTOMOC OFF RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

function(velquint_lay_out_program_directory dir)
  file(MAKE_DIRECTORY ${dir})
  if(NOT EXISTS ${dir}/timidity.exe AND NOT IS_SYMLINK ${dir}/timidity.exe)
    file(CREATE_LINK ${VELQUINT_RENDERER} ${dir}/timidity.exe SYMBOLIC)
  endif()
  if(NOT EXISTS ${dir}/TimGM6mb.sf2 AND NOT IS_SYMLINK ${dir}/TimGM6mb.sf2)
    file(CREATE_LINK ${VELQUINT_TIMGM_SF2} ${dir}/TimGM6mb.sf2 SYMBOLIC)
  endif()
  # Runs at every build of the program, so a removed file comes back; the
  # writer leaves one that is there.
  add_custom_target(velquint_first_config
    COMMAND write_first_config ${dir}/timidity.cfg
    COMMENT "Writing ${dir}/timidity.cfg if it is missing" VERBATIM)
  add_dependencies(velquint velquint_first_config)
endfunction()
