# `cmake --build <host build> --target dist`: the whole release into
# SKOR_DIST_DIR (packaging/dist.sh says what it holds). Meant for the dist
# preset, a release build with Debian's flags.
set(SKOR_DIST_DIR "${PROJECT_SOURCE_DIR}/build/dist" CACHE PATH "where the dist target puts the release")
add_custom_target(dist
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/dist.sh ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${PROJECT_VERSION}
            ${SKOR_SOURCE_DATE_EPOCH} ${SKOR_DIST_DIR}
    DEPENDS skor linux_docs
    USES_TERMINAL
    VERBATIM
)
