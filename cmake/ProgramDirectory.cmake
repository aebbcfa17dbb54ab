# Lays out a program directory beside the executable: the renderer under the
# name the program looks for, the built-in SoundFont, and a configuration file
# naming it when there is none yet (an existing one is the user's and stays).
set(VELQUINT_RENDERER /usr/bin/timidity CACHE FILEPATH "The TiMidity++ executable")
set(VELQUINT_TIMGM_SF2 /usr/share/sounds/sf2/TimGM6mb.sf2 CACHE FILEPATH "The TimGM6mb SoundFont")

function(velquint_lay_out_program_directory dir)
  file(MAKE_DIRECTORY ${dir})
  if(NOT EXISTS ${dir}/timidity.exe AND NOT IS_SYMLINK ${dir}/timidity.exe)
    file(CREATE_LINK ${VELQUINT_RENDERER} ${dir}/timidity.exe SYMBOLIC)
  endif()
  if(NOT EXISTS ${dir}/TimGM6mb.sf2 AND NOT IS_SYMLINK ${dir}/TimGM6mb.sf2)
    file(CREATE_LINK ${VELQUINT_TIMGM_SF2} ${dir}/TimGM6mb.sf2 SYMBOLIC)
  endif()
  if(NOT EXISTS ${dir}/timidity.cfg)
    file(WRITE ${dir}/timidity.cfg "dir .\r\ndir .\r\n\r\nsoundfont TimGM6mb.sf2\r\n\r\n")
  endif()
endfunction()
