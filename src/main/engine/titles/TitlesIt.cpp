// Italian titles of mail clients' and address books' exports.
// - "Titolo" is the courtesy title before the name, "Posizione" the job title, "Ufficio"
//   the business phone; the office location is "Ubicazione ufficio".
// - "Note", "Categorie", "Hobby", "ISDN", "Telefono", "Radiotelefono" and "Pagina Web"
//   compare equal to English, French and Spanish rows, which name the same fields.
// - "Luogo" is a contact's location, no field of ours, but a calendar item's Location.
#include "main/engine/titles/TitleTables.h"

namespace titles {
namespace {

// clang-format off
constexpr TTitleAlias kRows[] = {
    // Contacts
    {kContacts, "Title", "Titolo"},
    {kContacts, "First Name", "Nome"},
    {kContacts, "Middle Name", "Secondo nome"},
    {kContacts, "Last Name", "Cognome"},
    {kContacts, "Suffix", "Suffisso"},
    {kContacts, "Full Name", "Nome completo"},
    {kContacts, "Full Name", "Nome visualizzato"},
    {kContacts, "Nick Name", "Soprannome"},
    {kContacts, "Company Name", "Società"},
    {kContacts, "Company Name", "Azienda"},
    {kContacts, "Department", "Reparto"},
    {kContacts, "Job Title", "Posizione"},
    {kContacts, "Business Street", "Via (uff.)"},
    {kContacts, "Business City", "Città (uff.)"},
    {kContacts, "Business State", "Provincia (uff.)"},
    {kContacts, "Business Postal", "CAP (uff.)"},
    {kContacts, "Business Country", "Paese (uff.)"},
    {kContacts, "Business Country", "Paese/area geografica (uff.)"},
    {kContacts, "Business P/O Box", "Casella postale (uff.)"},
    {kContacts, "Home Street", "Via (ab.)"},
    {kContacts, "Home City", "Città (ab.)"},
    {kContacts, "Home State", "Provincia (ab.)"},
    {kContacts, "Home Postal", "CAP (ab.)"},
    {kContacts, "Home Country", "Paese (ab.)"},
    {kContacts, "Home Country", "Paese/area geografica (ab.)"},
    {kContacts, "Home P/O Box", "Casella postale (ab.)"},
    {kContacts, "Other Street", "Altra via"},
    {kContacts, "Other City", "Altra città"},
    {kContacts, "Other State", "Altra provincia"},
    {kContacts, "Other Postal", "Altro CAP"},
    {kContacts, "Other Country", "Altro paese"},
    {kContacts, "Other Country", "Altro paese/area geografica"},
    {kContacts, "Other P/O Box", "Altra casella postale"},
    {kContacts, "Home Street", "Indirizzo"},
    {kContacts, "Home Street", "Via"},
    {kContacts, "Home City", "Città"},
    {kContacts, "Home Postal", "CAP"},
    {kContacts, "Home Country", "Paese"},
    {kContacts, "Assistant Phone", "Telefono assistente"},
    {kContacts, "Business Fax", "Fax (uff.)"},
    {kContacts, "Business Phone", "Ufficio"},
    {kContacts, "Business Phone", "Telefono ufficio"},
    {kContacts, "Business Phone 2", "Ufficio 2"},
    {kContacts, "Callback Phone", "Richiamata automatica"},
    {kContacts, "Car Phone", "Telefono auto"},
    {kContacts, "Company Phone", "Telefono principale società"},
    {kContacts, "Home Fax", "Fax (ab.)"},
    {kContacts, "Home Phone", "Abitazione"},
    {kContacts, "Home Phone", "Telefono abitazione"},
    {kContacts, "Home Phone 2", "Abitazione 2"},
    {kContacts, "Mobile Phone", "Cellulare"},
    {kContacts, "Other Phone", "Altro telefono"},
    {kContacts, "Pager", "Cercapersone"},
    {kContacts, "Phone Number", "Telefono principale"},
    {kContacts, "Anniversary", "Anniversario"},
    {kContacts, "Assistant Name", "Nome assistente"},
    {kContacts, "Birthday", "Compleanno"},
    {kContacts, "Birthday", "Data di nascita"},
    {kContacts, "Email 1", "Indirizzo posta elettronica"},
    {kContacts, "Email 1", "Posta elettronica"},
    {kContacts, "Email 1 Type", "Tipo posta elettronica"},
    {kContacts, "Email 1 Display Name", "Nome visualizzato posta elettronica"},
    {kContacts, "Email 2", "Indirizzo posta elettronica 2"},
    {kContacts, "Email 2 Type", "Tipo posta elettronica 2"},
    {kContacts, "Email 2 Display Name", "Nome visualizzato posta elettronica 2"},
    {kContacts, "Email 3", "Indirizzo posta elettronica 3"},
    {kContacts, "Email 3 Type", "Tipo posta elettronica 3"},
    {kContacts, "Email 3 Display Name", "Nome visualizzato posta elettronica 3"},
    {kContacts, "Gender", "Sesso"},
    {kContacts, "Initials", "Iniziali"},
    {kContacts, "Language", "Lingua"},
    {kContacts, "Manager Name", "Nome manager"},
    {kContacts, "Office Location", "Ubicazione ufficio"},
    {kContacts, "Profession", "Professione"},
    {kContacts, "Spouse Name", "Coniuge"},
    {kContacts, "User 1", "Utente 1"},
    {kContacts, "User 2", "Utente 2"},
    {kContacts, "User 3", "Utente 3"},
    {kContacts, "User 4", "Utente 4"},
    {kContacts, "Web", "Sito Web"},

    // Calendar
    {kCalendar, "Subject", "Oggetto"},
    {kCalendar, "Start Date", "Data inizio"},
    {kCalendar, "Start Time", "Ora inizio"},
    {kCalendar, "End Date", "Data fine"},
    {kCalendar, "End Time", "Ora fine"},
    {kCalendar, "All Day Event", "Evento giornata intera"},
    {kCalendar, "Reminder Set", "Promemoria on/off"},
    {kCalendar, "Location", "Luogo"},
    {kCalendar, "Note", "Descrizione"},
    {kCalendar, "Importance", "Priorità"},
    {kCalendar, "Sensitivity", "Riservatezza"},
    {kCalendar, "Sensitivity", "Privato"},
    {kCalendar, "Busy Status", "Mostra come"},

    // Tasks
    {kTasks, "Subject", "Oggetto"},
    {kTasks, "Start Date", "Data inizio"},
    {kTasks, "Due Date", "Data scadenza"},
    {kTasks, "Reminder Set", "Promemoria on/off"},
    {kTasks, "Percent Completed", "% completata"},
    {kTasks, "Status", "Stato"},
    {kTasks, "Priority", "Priorità"},
    {kTasks, "Notes", "Descrizione"},
    {kTasks, "Sensitivity", "Riservatezza"},
    {kTasks, "Role", "Ruolo"},
    {kTasks, "Total Work", "Lavoro totale"},
};
// clang-format on

}  // namespace

// Each row gives an item kind, the field's English name and the Italian title. One field may have
// several titles: "Nome completo" and "Nome visualizzato" both give "Full Name", and the bare
// "Via", "Città", "CAP" and "Paese" give the home address fields. One title may also name
// different fields by kind: "Descrizione" is "Note" for the calendar but "Notes" for tasks, and
// "Priorità" is "Importance" for the calendar but "Priority" for tasks. The span points into a
// static array, so it stays valid for the whole run.
std::span<const TTitleAlias> ItalianTitles() { return kRows; }

}  // namespace titles
