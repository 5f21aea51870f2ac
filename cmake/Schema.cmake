# The message schema is compiled to a descriptor set that the game and the server
# find through their search paths as "ProtoBuf/protobuf.pb".
file(GLOB MORV_PROTO_FILES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/res/ProtoBuf/*.proto")
set(MORV_DESCRIPTOR "${CMAKE_SOURCE_DIR}/res/ProtoBuf/protobuf.pb")
if(MORV_PROTO_FILES)
  add_custom_command(
    OUTPUT "${MORV_DESCRIPTOR}"
    COMMAND protobuf::protoc --include_imports --descriptor_set_out=${MORV_DESCRIPTOR}
            -I "${CMAKE_SOURCE_DIR}/res/ProtoBuf" ${MORV_PROTO_FILES}
    DEPENDS ${MORV_PROTO_FILES}
    COMMENT "Compiling the message schema"
    VERBATIM)
  add_custom_target(schema ALL DEPENDS "${MORV_DESCRIPTOR}")
else()
  add_custom_target(schema)
endif()
