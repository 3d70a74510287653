# Ogg Vorbis from the system (libvorbis-dev): the sound tool encodes with it, the sound tests
# decode with it. The game itself decodes through SDL_mixer.
find_path(VORBIS_INCLUDE_DIR vorbis/vorbisenc.h REQUIRED)
find_library(OGG_LIBRARY ogg REQUIRED)
find_library(VORBIS_LIBRARY vorbis REQUIRED)
find_library(VORBISENC_LIBRARY vorbisenc REQUIRED)
find_library(VORBISFILE_LIBRARY vorbisfile REQUIRED)
mark_as_advanced(VORBIS_INCLUDE_DIR OGG_LIBRARY VORBIS_LIBRARY VORBISENC_LIBRARY VORBISFILE_LIBRARY)

add_library(Vorbis::Enc INTERFACE IMPORTED)
target_include_directories(Vorbis::Enc INTERFACE ${VORBIS_INCLUDE_DIR})
target_link_libraries(Vorbis::Enc INTERFACE ${VORBISENC_LIBRARY} ${VORBIS_LIBRARY} ${OGG_LIBRARY})
add_library(Vorbis::File INTERFACE IMPORTED)
target_include_directories(Vorbis::File INTERFACE ${VORBIS_INCLUDE_DIR})
target_link_libraries(Vorbis::File INTERFACE ${VORBISFILE_LIBRARY} ${VORBIS_LIBRARY} ${OGG_LIBRARY})
