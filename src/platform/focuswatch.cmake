# The window in front and its application (x7focuswatch), for following applications. X11's
# active window on Linux; on Windows a watch that says it is not available.
add_library(x7focuswatch STATIC ${CMAKE_CURRENT_LIST_DIR}/FocusWatch.h)
target_include_directories(x7focuswatch PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(x7focuswatch PUBLIC Qt6::Core)
if(WIN32)
  target_sources(x7focuswatch PRIVATE ${CMAKE_CURRENT_LIST_DIR}/FocusWatchUnavailable.cpp)
else()
  find_package(X11 REQUIRED)
  target_sources(x7focuswatch PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/linux/X11FocusWatch.h
    ${CMAKE_CURRENT_LIST_DIR}/linux/X11FocusWatch.cpp)
  target_include_directories(x7focuswatch PRIVATE ${CMAKE_CURRENT_LIST_DIR}/linux)
  target_link_libraries(x7focuswatch PRIVATE X11::X11)
endif()
x7_warnings(x7focuswatch)
