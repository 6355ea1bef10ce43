# x7bridge: the two objects the scene talks to (ui_View, ui_Ctl), the sounds and the desktop's
# dialogs. The stores they delegate to live in x7backend when it is built.
if(NOT X7_BUILD_GUI)
  return()
endif()
find_package(Qt6 REQUIRED COMPONENTS Widgets Quick QuickWidgets Multimedia)
set(x7_bridge_dir ${CMAKE_CURRENT_LIST_DIR})
add_library(x7bridge STATIC
  ${x7_bridge_dir}/DialogService.h
  ${x7_bridge_dir}/QtDialogService.h ${x7_bridge_dir}/QtDialogService.cpp
  ${x7_bridge_dir}/Sounds.h ${x7_bridge_dir}/Sounds.cpp
  ${x7_bridge_dir}/myQQuickView.h ${x7_bridge_dir}/myQQuickView.cpp
  ${x7_bridge_dir}/Ui_Controler.h ${x7_bridge_dir}/Ui_Controler.cpp)
target_include_directories(x7bridge PUBLIC ${x7_bridge_dir})
target_link_libraries(x7bridge PUBLIC x7device Qt6::Widgets Qt6::Quick Qt6::QuickWidgets)
if(TARGET x7backend)
  target_link_libraries(x7bridge PUBLIC x7backend)
endif()
# The device operations of the pages and the desktop's pointer settings (src/ops,
# src/platform/pointer.cmake), defined after this folder.
target_link_libraries(x7bridge PUBLIC x7ops x7pointer)
x7_warnings(x7bridge)

# The media framework, loaded beside the executable by the first sound (see Sounds.cpp).
add_library(x7sound MODULE ${x7_bridge_dir}/MultimediaPlayer.cpp)
target_include_directories(x7sound PRIVATE ${x7_bridge_dir})
target_link_libraries(x7sound PRIVATE Qt6::Multimedia)
set_target_properties(x7sound PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
add_dependencies(x7bridge x7sound)
x7_warnings(x7sound)
