// Swedish titles of mail clients' and address books' exports.
// - "Befattning" is the job title.
// - A bare "Ort" is a city in Swedish but the office location in German contacts, whose
//   row it keeps; "Ort (hem)" and the like have theirs here.
// - "Titel", "Mobiltelefon", "Radiotelefon", "Konto", "Telefon", "Telefonnummer",
//   "Telefon, assistent", "Land", "Hobby", "Mobil" and "Startdatum" compare equal to Dutch,
//   Polish, German and English rows, which name the same fields.
#include "main/engine/titles/TitleTables.h"

namespace titles {
namespace {

// clang-format off
constexpr TTitleAlias kRows[] = {
    // Contacts
    {kContacts, "First Name", "Förnamn"},
    {kContacts, "Middle Name", "Mellannamn"},
    {kContacts, "Last Name", "Efternamn"},
    {kContacts, "Full Name", "Fullständigt namn"},
    {kContacts, "Full Name", "Visningsnamn"},
    {kContacts, "Nick Name", "Smeknamn"},
    {kContacts, "Company Name", "Företag"},
    {kContacts, "Department", "Avdelning"},
    {kContacts, "Job Title", "Befattning"},
    {kContacts, "Business Street", "Gatuadress (arbete)"},
    {kContacts, "Business City", "Ort (arbete)"},
    {kContacts, "Business State", "Region (arbete)"},
    {kContacts, "Business Postal", "Postnummer (arbete)"},
    {kContacts, "Business Country", "Land/region (arbete)"},
    {kContacts, "Business P/O Box", "Postbox (arbete)"},
    {kContacts, "Home Street", "Gatuadress (hem)"},
    {kContacts, "Home City", "Ort (hem)"},
    {kContacts, "Home State", "Region (hem)"},
    {kContacts, "Home Postal", "Postnummer (hem)"},
    {kContacts, "Home Country", "Land/region (hem)"},
    {kContacts, "Home P/O Box", "Postbox (hem)"},
    {kContacts, "Other Street", "Gatuadress (annan)"},
    {kContacts, "Other City", "Ort (annan)"},
    {kContacts, "Other State", "Region (annan)"},
    {kContacts, "Other Postal", "Postnummer (annan)"},
    {kContacts, "Other Country", "Land/region (annan)"},
    {kContacts, "Other P/O Box", "Postbox (annan)"},
    {kContacts, "Home Street", "Gatuadress"},
    {kContacts, "Home Street", "Adress"},
    {kContacts, "Home City", "Stad"},
    {kContacts, "Home City", "Postort"},
    {kContacts, "Home Postal", "Postnummer"},
    {kContacts, "Business Fax", "Fax, arbete"},
    {kContacts, "Business Phone", "Telefon, arbete"},
    {kContacts, "Business Phone 2", "Telefon 2, arbete"},
    {kContacts, "Callback Phone", "Återuppringning"},
    {kContacts, "Car Phone", "Biltelefon"},
    {kContacts, "Company Phone", "Telefon, företag"},
    {kContacts, "Home Fax", "Fax, hem"},
    {kContacts, "Home Phone", "Telefon, hem"},
    {kContacts, "Home Phone 2", "Telefon 2, hem"},
    {kContacts, "Other Phone", "Annan telefon"},
    {kContacts, "Pager", "Personsökare"},
    {kContacts, "Phone Number", "Primär telefon"},
    {kContacts, "Anniversary", "Årsdag"},
    {kContacts, "Assistant Name", "Assistentens namn"},
    {kContacts, "Birthday", "Födelsedag"},
    {kContacts, "Birthday", "Födelsedatum"},
    {kContacts, "Category", "Kategorier"},
    {kContacts, "Email 1", "E-postadress"},
    {kContacts, "Email 1", "E-post"},
    {kContacts, "Email 1 Type", "E-posttyp"},
    {kContacts, "Email 1 Display Name", "Visningsnamn för e-post"},
    {kContacts, "Email 2", "E-postadress 2"},
    {kContacts, "Email 2 Type", "E-posttyp 2"},
    {kContacts, "Email 2 Display Name", "Visningsnamn för e-post 2"},
    {kContacts, "Email 3", "E-postadress 3"},
    {kContacts, "Email 3 Type", "E-posttyp 3"},
    {kContacts, "Email 3 Display Name", "Visningsnamn för e-post 3"},
    {kContacts, "Gender", "Kön"},
    {kContacts, "Initials", "Initialer"},
    {kContacts, "Language", "Språk"},
    {kContacts, "Manager Name", "Chefens namn"},
    {kContacts, "Notes", "Anteckningar"},
    {kContacts, "Office Location", "Kontor"},
    {kContacts, "Profession", "Yrke"},
    {kContacts, "Spouse Name", "Make/maka"},
    {kContacts, "User 1", "Användare 1"},
    {kContacts, "User 2", "Användare 2"},
    {kContacts, "User 3", "Användare 3"},
    {kContacts, "User 4", "Användare 4"},
    {kContacts, "Web", "Webbsida"},
    {kContacts, "Web", "Webbplats"},

    // Calendar
    {kCalendar, "Subject", "Ämne"},
    {kCalendar, "Start Time", "Starttid"},
    {kCalendar, "End Date", "Slutdatum"},
    {kCalendar, "End Time", "Sluttid"},
    {kCalendar, "All Day Event", "Heldagshändelse"},
    {kCalendar, "Reminder Set", "Påminnelse på/av"},
    {kCalendar, "Location", "Plats"},
    {kCalendar, "Note", "Beskrivning"},
    {kCalendar, "Note", "Anteckningar"},
    {kCalendar, "Category", "Kategorier"},
    {kCalendar, "Importance", "Prioritet"},
    {kCalendar, "Sensitivity", "Känslighet"},
    {kCalendar, "Busy Status", "Visa tid som"},

    // Tasks
    {kTasks, "Subject", "Ämne"},
    {kTasks, "Due Date", "Förfallodatum"},
    {kTasks, "Reminder Set", "Påminnelse på/av"},
    {kTasks, "Percent Completed", "% slutfört"},
    {kTasks, "Priority", "Prioritet"},
    {kTasks, "Notes", "Anteckningar"},
    {kTasks, "Category", "Kategorier"},
    {kTasks, "Sensitivity", "Känslighet"},
    {kTasks, "Total Work", "Totalt arbete"},
};
// clang-format on

}  // namespace

// The span points into a static array, so it stays valid for the whole run. The bare "Gatuadress",
// "Adress", "Stad", "Postort" and "Postnummer" give the home address fields, while the suffixed
// forms, such as "Postnummer (arbete)", give the business ones. "Anteckningar" gives "Notes" for
// contacts and tasks but "Note" for the calendar, where "Beskrivning" gives it too. "Kategorier"
// gives "Category" in all three kinds, and "Webbsida" and "Webbplats" both give "Web".
std::span<const TTitleAlias> SwedishTitles() { return kRows; }

}  // namespace titles
