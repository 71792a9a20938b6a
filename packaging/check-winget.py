"""The winget manifests in OUT name the installer MSI of version VERSION: each has the fields
winget's schema requires, in the forms it allows, they agree with each other, and the installer
manifest gives the built file's SHA-256, its product and upgrade codes and its install folder.
Usage: check-winget.py OUT VERSION MSI"""
import hashlib
import os
import re
import subprocess
import sys

import yaml

OUT, VERSION, MSI = sys.argv[1:4]
SEGMENT = r'[^.\s\\/:*?"<>|\x01-\x1f]{1,32}'
LOCALE = r"^([a-zA-Z]{2,3}|[iI]-[a-zA-Z]+|[xX]-[a-zA-Z]{1,8})(-[a-zA-Z]{1,8})*$"
# Each manifest type's required fields and the patterns, enumerations or lengths its schema gives.
REQUIRED = {
    "version": ["PackageIdentifier", "PackageVersion", "DefaultLocale", "ManifestType",
                "ManifestVersion"],
    "installer": ["PackageIdentifier", "PackageVersion", "Installers", "ManifestType",
                  "ManifestVersion"],
    "defaultLocale": ["PackageIdentifier", "PackageVersion", "PackageLocale", "Publisher",
                      "PackageName", "License", "ShortDescription", "ManifestType",
                      "ManifestVersion"],
}
REQUIRED_OF_INSTALLER = ["Architecture", "InstallerUrl", "InstallerSha256"]
PATTERNS = {
    "PackageIdentifier": rf"^{SEGMENT}(\.{SEGMENT}){{1,7}}$",
    "PackageVersion": r'^[^\\/:*?"<>|\x01-\x1f]{1,128}$',
    "DefaultLocale": LOCALE,
    "PackageLocale": LOCALE,
    "InstallerLocale": LOCALE,
    "ManifestVersion": r"^\d{1,5}\.\d{1,5}\.\d{1,5}$",
    "InstallerUrl": r"^[Hh][Tt][Tt][Pp][Ss]?://.{1,2040}$",
    "PublisherUrl": r"^[Hh][Tt][Tt][Pp][Ss]?://.{1,2040}$",
    "PackageUrl": r"^[Hh][Tt][Tt][Pp][Ss]?://.{1,2040}$",
    "InstallerSha256": r"^[A-Fa-f0-9]{64}$",
    "Publisher": r"^.{2,256}$",
    "PackageName": r"^.{2,256}$",
    "License": r"^.{3,512}$",
    "ShortDescription": r"^.{3,256}$",
    "ProductCode": r"^.{1,255}$",
}
ENUMS = {
    "Architecture": {"x86", "x64", "arm", "arm64", "neutral"},
    "InstallerType": {"msix", "msi", "appx", "exe", "zip", "inno", "nullsoft", "wix", "burn",
                      "pwa", "portable"},
    "Scope": {"user", "machine"},
}
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def check_fields(where, fields):
    for name, value in fields.items():
        if name in PATTERNS:
            check(re.match(PATTERNS[name], str(value)), f"{where}: {name} {value!r} is malformed")
        if name in ENUMS:
            check(value in ENUMS[name], f"{where}: {name} {value!r} is none of {ENUMS[name]}")


def msi_table(table):
    text = subprocess.run(["msiinfo", "export", MSI, table], check=True, capture_output=True,
                          text=True).stdout
    return [line.rstrip("\r").split("\t") for line in text.splitlines()[3:]]


names = [name for name in os.listdir(OUT) if name.endswith(".yaml")]
version_files = [name for name in names if name.count(".") == 2]
check(len(version_files) == 1, f"not one version manifest among {names}")
identifier = version_files[0][:-len(".yaml")] if version_files else ""
manifests = {}
for name in names:
    with open(os.path.join(OUT, name), encoding="utf-8") as file:
        manifest = yaml.safe_load(file)
    kind = manifest.get("ManifestType")
    check(kind in REQUIRED, f"{name}: ManifestType {kind!r}")
    if kind not in REQUIRED:
        continue
    manifests[kind] = manifest
    for field in REQUIRED[kind]:
        check(field in manifest, f"{name} lacks {field}")
    check_fields(name, manifest)
    check(manifest.get("PackageIdentifier") == identifier,
          f"{name}: PackageIdentifier {manifest.get('PackageIdentifier')!r}, not {identifier!r}")
    check(manifest.get("PackageVersion") == VERSION,
          f"{name}: PackageVersion {manifest.get('PackageVersion')!r}, not {VERSION}")
check(set(manifests) == set(REQUIRED), f"the manifests are of the types {sorted(manifests)}")

locale = manifests.get("version", {}).get("DefaultLocale")
check(f"{identifier}.locale.{locale}.yaml" in names, f"no manifest of the default locale {locale}")
check(manifests.get("defaultLocale", {}).get("PackageLocale") == locale,
      "the default-locale manifest is of another locale")

properties = dict(row[:2] for row in msi_table("Property") if len(row) >= 2)
installer = manifests.get("installer", {})
installers = installer.get("Installers") or [{}]
check(len(installers) == 1, f"{len(installers)} installers")
entry = installers[0]
for field in REQUIRED_OF_INSTALLER:
    check(field in entry, f"the installer lacks {field}")
check("InstallerType" in entry or "InstallerType" in installer, "no InstallerType")
check_fields("the installer", entry)
with open(MSI, "rb") as file:
    sha256 = hashlib.sha256(file.read()).hexdigest()
check(str(entry.get("InstallerSha256", "")).lower() == sha256,
      f"InstallerSha256 {entry.get('InstallerSha256')}, the file's {sha256}")
check(str(entry.get("InstallerUrl", "")).endswith("/" + os.path.basename(MSI)),
      f"InstallerUrl {entry.get('InstallerUrl')} names another file")
check(entry.get("Architecture") == "x64", "the installer is not for x64")
check(installer.get("InstallerType") == "msi", "the installer is no msi")
check(installer.get("Scope") == "user", "the installer is not per user")
check(installer.get("ProductCode") == properties.get("ProductCode"),
      f"ProductCode {installer.get('ProductCode')}, the installer's {properties.get('ProductCode')}")
apps = installer.get("AppsAndFeaturesEntries") or [{}]
check(apps[0].get("UpgradeCode") == properties.get("UpgradeCode"),
      f"UpgradeCode {apps[0].get('UpgradeCode')}, the installer's {properties.get('UpgradeCode')}")
check(apps[0].get("DisplayName") == properties.get("ProductName"),
      f"DisplayName {apps[0].get('DisplayName')}, the installer's {properties.get('ProductName')}")
# winget passes the folder it is asked for in the property the installer installs into.
switch = (installer.get("InstallerSwitches") or {}).get("InstallLocation", "")
folder = re.match(r'^(\w+)="<INSTALLPATH>"$', switch)
check(folder and folder.group(1) in {row[0] for row in msi_table("Directory")},
      f"InstallLocation {switch!r} names no folder of the installer")
check(manifests.get("defaultLocale", {}).get("License") == "MIT", "the licence is not MIT")

for failure in failures:
    print(failure, file=sys.stderr)
sys.exit(1 if failures else 0)
