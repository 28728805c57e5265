# Sourced by run.sh and test.sh: installs with apt-get (Debian 12) the packages
# of the given list that are not installed yet.
install_missing() {
  local missing=()
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
  fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update
  $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

# What building the program and its tests needs. The IPA faces stand for the
# windows' and sheets' Gothic and Mincho at their metrics; Noto CJK is the
# fallback where they are missing. Qt's own translations put the standard
# dialogs (open, save, print, set-up) in Japanese. The Qt tests make real
# input through Qt's private window-system interface. zlib inflates the
# streams of the PDF files the printer mends, within a bound of size, and
# sums the texts in the journal of a save.
BUILD_PACKAGES=(cmake ninja-build g++ libgtest-dev libgmock-dev qt6-base-dev qt6-base-private-dev
  zlib1g-dev fonts-ipafont-gothic fonts-ipafont-mincho fonts-noto-cjk qt6-translations-l10n)
# What the benchmarks, the sanitizer build and the fuzz targets add; acl: the
# tests of ACLs kept by a save (setfacl); xvfb and openbox: the window tests
# of focus and activation also run on a real X server, with a window manager
# and without one (the offscreen platform cannot show most of those faults);
# locales: a process locale that writes numbers with a decimal comma, for the
# test that numbers ignore it (see install_test_locale).
TEST_PACKAGES=(libbenchmark-dev clang libclang-rt-dev poppler-utils qpdf acl xvfb openbox locales)

# Generates the German locale de_DE.UTF-8 where it is missing (Debian ships
# only C and POSIX compiled). Needs the locales package; as root or by sudo.
install_test_locale() {
  if locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
    return 0
  fi
  echo "Generating the locale de_DE.UTF-8"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
  fi
  $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8
}

# Configures build/ the same way for run.sh and test.sh.
configure_main_build() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCLT_BUILD_QT=ON
}
