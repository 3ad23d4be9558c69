# Click-to-stone time in the real main window.
if(TARGET zorvik_ui)
    find_package(Qt6 6.4 REQUIRED COMPONENTS Test)
    add_executable(reply_latency reply_latency.cpp)
    target_link_libraries(reply_latency PRIVATE zorvik_ui zorvik_position_suite Qt6::Test)
endif()

# The master in the real main window: frame intervals while it thinks, and its stop time.
if(TARGET zorvik_ui)
    add_executable(master_window master_window.cpp)
    target_link_libraries(master_window PRIVATE zorvik_ui Qt6::Test)
endif()
