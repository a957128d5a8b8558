// Portuguese titles of mail clients' and address books' exports, Brazilian and European.
// - "Aniversário" is the birthday in Brazil but reads as the Spanish "Aniversario", the
//   anniversary; it has no row here.
// - "Apelido" is the last name in Portugal but the nickname in Brazil; it has no row.
// - "Nome", "Nome completo", "Empresa", "Departamento", "Cargo", "Celular", "Idioma", "Sexo",
//   "País", "Categorias", "Notas", "Hora de início" and "Usuário 1" to 4 compare equal to
//   Italian and Spanish rows, which name the same fields.
#include "main/engine/titles/TitleTables.h"

namespace titles {
namespace {

// clang-format off
constexpr TTitleAlias kRows[] = {
    // Contacts
    {kContacts, "Title", "Tratamento"},
    {kContacts, "Middle Name", "Segundo nome"},
    {kContacts, "Last Name", "Sobrenome"},
    {kContacts, "Suffix", "Sufixo"},
    {kContacts, "Full Name", "Nome para exibição"},
    {kContacts, "Business Street", "Rua do endereço comercial"},
    {kContacts, "Business City", "Cidade do endereço comercial"},
    {kContacts, "Business State", "Estado do endereço comercial"},
    {kContacts, "Business Postal", "CEP do endereço comercial"},
    {kContacts, "Business Country", "País/Região do endereço comercial"},
    {kContacts, "Business P/O Box", "Caixa postal do endereço comercial"},
    {kContacts, "Home Street", "Rua do endereço residencial"},
    {kContacts, "Home City", "Cidade do endereço residencial"},
    {kContacts, "Home State", "Estado do endereço residencial"},
    {kContacts, "Home Postal", "CEP do endereço residencial"},
    {kContacts, "Home Country", "País/Região do endereço residencial"},
    {kContacts, "Home P/O Box", "Caixa postal do endereço residencial"},
    {kContacts, "Other Street", "Rua do outro endereço"},
    {kContacts, "Other City", "Cidade do outro endereço"},
    {kContacts, "Other State", "Estado do outro endereço"},
    {kContacts, "Other Postal", "CEP do outro endereço"},
    {kContacts, "Other Country", "País/Região do outro endereço"},
    {kContacts, "Other P/O Box", "Caixa postal do outro endereço"},
    {kContacts, "Home Street", "Endereço"},
    {kContacts, "Home Street", "Rua"},
    {kContacts, "Home City", "Cidade"},
    {kContacts, "Home State", "Estado"},
    {kContacts, "Home Postal", "CEP"},
    {kContacts, "Assistant Phone", "Telefone do assistente"},
    {kContacts, "Business Fax", "Fax comercial"},
    {kContacts, "Business Phone", "Telefone comercial"},
    {kContacts, "Business Phone 2", "Telefone comercial 2"},
    {kContacts, "Callback Phone", "Retorno de chamada"},
    {kContacts, "Car Phone", "Telefone do carro"},
    {kContacts, "Company Phone", "Telefone principal da empresa"},
    {kContacts, "Home Fax", "Fax residencial"},
    {kContacts, "Home Phone", "Telefone residencial"},
    {kContacts, "Home Phone 2", "Telefone residencial 2"},
    {kContacts, "Mobile Phone", "Telefone celular"},
    {kContacts, "Mobile Phone", "Telemóvel"},
    {kContacts, "Other Phone", "Outro telefone"},
    {kContacts, "Phone Number", "Telefone principal"},
    {kContacts, "Phone Number", "Telefone"},
    {kContacts, "Account", "Conta"},
    {kContacts, "Anniversary", "Aniversário de casamento"},
    {kContacts, "Assistant Name", "Nome do assistente"},
    {kContacts, "Birthday", "Data de nascimento"},
    {kContacts, "Email 1", "Endereço de email"},
    {kContacts, "Email 1 Type", "Tipo de email"},
    {kContacts, "Email 1 Display Name", "Nome de exibição do email"},
    {kContacts, "Email 2", "Endereço de email 2"},
    {kContacts, "Email 2 Type", "Tipo de email 2"},
    {kContacts, "Email 2 Display Name", "Nome de exibição do email 2"},
    {kContacts, "Email 3", "Endereço de email 3"},
    {kContacts, "Email 3 Type", "Tipo de email 3"},
    {kContacts, "Email 3 Display Name", "Nome de exibição do email 3"},
    {kContacts, "Hobbies", "Passatempos"},
    {kContacts, "Initials", "Iniciais"},
    {kContacts, "Manager Name", "Nome do gerente"},
    {kContacts, "Notes", "Anotações"},
    {kContacts, "Notes", "Observações"},
    {kContacts, "Office Location", "Escritório"},
    {kContacts, "Profession", "Profissão"},
    {kContacts, "Spouse Name", "Cônjuge"},
    {kContacts, "Web", "Página da Web"},

    // Calendar
    {kCalendar, "Subject", "Assunto"},
    {kCalendar, "Start Date", "Data de início"},
    {kCalendar, "End Date", "Data de término"},
    {kCalendar, "End Time", "Hora de término"},
    {kCalendar, "All Day Event", "Evento de dia inteiro"},
    {kCalendar, "Reminder Set", "Lembrete ativado/desativado"},
    {kCalendar, "Location", "Local"},
    {kCalendar, "Note", "Descrição"},
    {kCalendar, "Importance", "Prioridade"},
    {kCalendar, "Sensitivity", "Confidencialidade"},
    {kCalendar, "Busy Status", "Mostrar horário como"},
    {kCalendar, "Sensitivity", "Particular"},

    // Tasks
    {kTasks, "Subject", "Assunto"},
    {kTasks, "Start Date", "Data de início"},
    {kTasks, "Due Date", "Data de vencimento"},
    {kTasks, "Reminder Set", "Lembrete ativado/desativado"},
    {kTasks, "Percent Completed", "% concluída"},
    {kTasks, "Priority", "Prioridade"},
    {kTasks, "Notes", "Anotações"},
    {kTasks, "Notes", "Observações"},
    {kTasks, "Sensitivity", "Confidencialidade"},
    {kTasks, "Role", "Função"},
    {kTasks, "Total Work", "Trabalho total"},
};
// clang-format on

}  // namespace

// The span points into a static array, so it stays valid for the whole run. Brazilian and European
// spellings of one field sit side by side: "Telefone celular" and "Telemóvel" both give "Mobile
// Phone". The bare "Endereço", "Rua", "Cidade", "Estado" and "CEP" have no address kind and give
// the home address fields, and the bare "Telefone" gives "Phone Number". "Anotações" and
// "Observações" give "Notes" for contacts and tasks, while the calendar's "Descrição" gives
// "Note". "Particular" gives "Sensitivity", as the Italian "Privato" does.
std::span<const TTitleAlias> PortugueseTitles() { return kRows; }

}  // namespace titles
