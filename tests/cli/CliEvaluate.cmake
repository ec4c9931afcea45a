# The evaluation commands on the bundled catalog: a default selection project with
# its load confirmed lists candidates (with their controllers on request), gives a
# data sheet and a diagram picture of a row; a project whose key panel is not done
# is refused with status 4, a row that does not exist with status 2.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home)
set(ENV{HOME} ${WORK}/home)
unset(ENV{APPDATA})

function(run expected_status)
  execute_process(COMMAND ${CLI} ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err
                  WORKING_DIRECTORY ${WORK})
  if(NOT status EQUAL expected_status)
    message(FATAL_ERROR "kdv-cli ${ARGN}: status ${status}, expected ${expected_status}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

file(WRITE ${WORK}/selection.json
  "{\"format\": \"kdv-project\", \"version\": 1, \"mode\": 1, \"panels\": {\"PnlLoad\": {\"done\": true}}}")
run(0 import selection.json -o selection.vanto)

run(0 run selection.vanto --format csv)
set(rows "${out}")
string(REGEX MATCHALL "\n" lines "${out}")
list(LENGTH lines count)
if(count LESS 100 OR NOT out MATCHES "^GearName,GearItemNr,Reduction,MotorName")
  message(FATAL_ERROR "selection run gave ${count} lines:\n${out}")
endif()

run(0 run selection.json --format json --controllers)
if(NOT out MATCHES "\"mode\": 1" OR NOT out MATCHES "\"Controllers\": \\[")
  message(FATAL_ERROR "run --controllers gave no controller lists")
endif()

run(0 sheet selection.vanto --row 0)
if(NOT out MATCHES "fitting controllers" OR NOT out MATCHES "\\[application\\]")
  message(FATAL_ERROR "sheet of row 0:\n${out}")
endif()
run(2 sheet selection.vanto --row 999999)

run(0 diagram selection.vanto --row 0 --png row0.png)
if(NOT EXISTS ${WORK}/row0.png)
  message(FATAL_ERROR "diagram wrote no picture")
endif()

run(0 new --mode 1 -o fresh.vanto)
run(4 run fresh.vanto)

# A project the program saved goes through export and import and evaluates to the
# same rows.
run(0 export selection.vanto)
file(WRITE ${WORK}/exported.json "${out}")
run(0 import exported.json -o reimported.vanto)
run(0 run reimported.vanto --format csv)
if(NOT out STREQUAL rows)
  message(FATAL_ERROR "the exported and imported project lists other rows")
endif()

# The picture and the sheet take another catalog folder like run does.
run(0 diagram selection.vanto --row 0 --png db.png --db ${DB})
run(0 sheet selection.vanto --row 0 --db ${DB})
run(1 diagram selection.vanto --row 0 --png nodb.png --db ${WORK}/no-catalog)
