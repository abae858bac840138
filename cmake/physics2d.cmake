# 2D colliders and trigger areas live in a Box2D world; only src/platform/physics2d sees its headers.

find_package(box2d 2.4 QUIET CONFIG)
if(NOT box2d_FOUND)
  message(FATAL_ERROR
    "The 2D colliders are built on Box2D 2.4, which was not found. "
    "Install it with: apt-get install libbox2d-dev (scripts/setup.sh does this).")
endif()
target_link_libraries(puffworks_platform PRIVATE box2d::box2d)
