-- Named queries of this database: the program runs them by name with bound parameters.
CREATE TABLE MSysQueries (Name TEXT PRIMARY KEY, SQL TEXT NOT NULL);
