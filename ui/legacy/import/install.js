// The imports in the estimator: "Impor RAB dari Excel/CSV" on the RAB sheet, "Impor HSPK/SSH (Excel)"
// on the basic prices, "Ambil dari DXF" on the volume cards, and the work-list match behind the
// analysis finder. The dialogs are loaded on first use.

import { hooks } from '../start.js';
import { addRabTool } from '../tabs/rab.js';
import { hsdHooks } from '../tabs/hsd.js';
import { volHooks } from '../tabs/volume.js';
import { toast } from '../view/toast.js';
import { wlMatch } from './word-index.js';

const later = (file, name) => async (...args) => {
  try {
    return (await import(file))[name](...args);
  } catch (e) {
    toast(`Dialog impor gagal dibuka: ${e && e.message ? e.message : e}`);
    return null;
  }
};

/** Opens the work-list import (also the command of the ribbon and of the feature search). */
export const openImpRab = later('./worklist-dialog.js', 'openImpRab');
export const openSSH = later('./pricelist-dialog.js', 'openSSH');
export const openDxf = later('./dxf-dialog.js', 'openDxf');

addRabTool({ act: 'imrab', id: 'imrab', label: 'Impor dari Excel/CSV', run: openImpRab });
hsdHooks.importXlsx = openSSH;
volHooks.dxf = openDxf;
hooks.wlMatch = wlMatch;
