# The desktop half of the browser build: the tool that rasterises the SVG art for it, which the
# browser build (web/CMakeLists.txt) runs while it packs its files.
add_executable(puffworks-art app/puffworks-art.cpp)
target_link_libraries(puffworks-art PRIVATE ${PUFFWORKS_GAME_LIBS})
