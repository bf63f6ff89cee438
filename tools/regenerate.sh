#!/bin/sh
# Regenerate every distributed data file from its source, then check the data.
set -e
here=$(dirname "$0")
python3 "$here/fit_weather.py"
python3 "$here/fit_crops.py"
python3 "$here/make_manual.py"
python3 "$here/make_pictures.py"
python3 "$here/check_data.py"
