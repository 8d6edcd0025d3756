/*
 * Supplies the Romanian wording that LanguageProvider hands out as the current language. The
 * constructor puts the whole table into the inherited map, and lookups go through the base class's
 * getText without changing it. The keys mirror those of the English table, so code that asks for a
 * text does not depend on which table is behind the interface.
 */
#include "framework/Interface/Languages/RomanianLanguageProvider.h"

namespace OskUtils::Interface {

// LanguageProvider runs this once, on the first request for the current language; later requests
// reuse the filled map.
RomanianLanguageProvider::RomanianLanguageProvider() {
    // The assignment replaces the map's content as a whole. Several texts contain letters such as
    // "ă", "ș" and "ț", so the file's encoding must be preserved when editing, and a font that
    // displays them needs those glyphs. The UPDATE_ texts are written without diacritics. As in
    // the English table, "{0}" marks the place of the drive name and must survive rewording, and
    // the blank at the end of "Timp ramas: " and "Eroarea primita: " separates the label from a
    // value put after it.
    texts = {
        {"NO_SPACE", "Nu ați avut destul spațiu pentru a descărca animațiile, acestea vor fi indisponibile. Vă rugăm să reporniți aplicația pentru a reîncerca."},
        {"VIDEO_ERROR", "S-a produs o eroare la descărcarea animațiilor, acestea vor fi indisponibile. Vă rugăm să reporniți aplicația pentru a reîncerca."},
        {"VIDEO_COULD_NOT_VERIFY", "Nu aveți conexiune la internet pentru a descărca animațiile, acestea vor fi indisponibile. Vă rugăm să reporniți aplicația pentru a reîncerca."},
        {"VIDEO_CEHCK_NOT_RUN", "Vă rugăm să reporniți aplicația pentru a descărca animațiile."},
        {"MOBILE_VIDEO_PLAYBACK_MODE_STREAMING_ASSETS", "din memorie"},
        {"MOBILE_VIDEO_PLAYBACK_MODE_FILE", "din fișier"},
        {"VIDEO_DOWNLOAD_CHECK", "Se verifică fișierele..."},
        {"VIDEO_DOWNLOADING", "Se descarcă animațiile..."},
        {"UPDATE_ERROR_TITLE", "Eroare"},
        {"UPDATE_ERROR_SERVERS_VERSION", "Eroare la interogarea ultimei versiuni."},
        {"UPDATE_SPACE_DETECTION_ERROR", "Eroare la interogarea spatiului disponibil pe disc."},
        {"UPDATE_NO_DISK_SPACE_ERROR", "Nu aveti suficient spatiu pe disc-ul \"{0}\" pentru a descarca actualizarea. Va rugam sa eliberati spatiu si sa incercati din nou!"},
        {"UPDATE_DOWNLOAD_FOLDER_ERROR", "Eroare la accesarea folderului de descarcari."},
        {"UPDATE_QUESTION_TITLE", "Actualizare"},
        {"UPDATE_COMPLETE_TITLE", "ATENTIE!"},
        {"UPDATE_QUESTION_NEW_VERSION_EXISTS", "Este disponibila o actualizare pentru aceasta aplicatie."},
        {"UPDATE_QUESTION_DOWNLOAD_NOW", "Doriti sa o descarcati acum?"},
        {"UPDATE_QUESTION_IGNORE_FOR_7_DAYS", "Ignora actualizarea pentru 7 zile."},
        {"UPDATE_AUTO_FAILED_TITLE", "Eroare la actualizarea automata"},
        {"UPDATE_AUTO_FAILED_MESSAGE", "Actualizarea automata a esuat. Doriti sa deschideti pagina produsului sa descarcati manual? (Dupa descarcare va fi necesar sa inchideti aceasta aplicatie si sa rulati fisierul descarcat.)"},
        {"UPDATE_DOWNLOAD_ERROR", "Descarcarea actualizarii a esuat."},
        {"UPDATE_DOWNLOADING", "Se descarca actualizarea..."},
        {"UPDATE_ETA", "Timp ramas: "},
        {"UPDATE_ETA_CALCULATING", "se calculeaza..."},
        {"UPDATE_ERROR", "Eroarea primita: "},
        {"UPDATE_USER_CANCELLING", "Descarcarea a fost anulata de utilizator."},
        {"UPDATE_DOWNLOAD_COMPLETE", "Aplicatia OSK se va inchide si in scurt timp va porni instalarea actualizarii. Daca actualizarea nu porneste, va rugam sa o porniti manual! Aceasta se gaseste in folderul Downloads (directorul Descarcari). \nVA RUGAM SA NU REPORNITI APLICATIA INAINTE DE A INSTALA ACTUALIZAREA! ACEST LUCRU POATE DUCE LA ESUAREA ACTUALIZARII SAU LA NEFUNCTIONAREA APLICATIEI."},
        {"QUIT_QUESTION", "Vrei să ieși din aplicație?"},
        {"QUALITY_LOW", "Scăzută"},
        {"QUALITY_MEDIUM", "Medie"},
        {"QUALITY_HIGH", "Înaltă"},
    };
}

}  // namespace OskUtils::Interface
